// SPDX-License-Identifier: GPL-3.0-or-later
#include "DateText.h"

#include <QLocale>
#include <QTest>

using Kind = DateText::Reading::Kind;

class TestDateText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsAWholeDate_data();
    void readsAWholeDate();
    void writesTheLanguagesShortFormat_data();
    void writesTheLanguagesShortFormat();
    void whatIsWrittenReadsBack_data();
    void whatIsWrittenReadsBack();
    void twoDigitYears_data();
    void twoDigitYears();
};

namespace {
// The three locales the rows turn on: French for day-first order, the United States for English
// with month first, and Britain for English with day first.
const QLocale kFrance(QLocale::French, QLocale::France);
const QLocale kUnitedStates(QLocale::English, QLocale::UnitedStates);
const QLocale kBritain(QLocale::English, QLocale::UnitedKingdom);
} // namespace

void TestDateText::readsAWholeDate_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QDate>("date");
    const QDate halloween(2020, 10, 31);
    // Adds one row. The typed text is taken as UTF-8. Every row whose kind is not Date expects an
    // invalid QDate, because readsAWholeDate compares the date field as well.
    const auto row = [](const char* name, const QLocale& locale, const char* typed, Kind kind,
                        const QDate& date) {
        QTest::newRow(name) << locale << QString::fromUtf8(typed) << kind << date;
    };
    // As people type a date in French: day first, whatever the separator.
    row("slashes", kFrance, "31/10/2020", Kind::Date, halloween);
    row("full stops", kFrance, "31.10.2020", Kind::Date, halloween);
    row("hyphens", kFrance, "31-10-2020", Kind::Date, halloween);
    row("blanks", kFrance, "31 10 2020", Kind::Date, halloween);
    row("blanks around", kFrance, "  31 / 10 / 2020 ", Kind::Date, halloween);
    row("two-digit year", kFrance, "31/10/20", Kind::Date, halloween);
    row("one-digit day", kFrance, "1/11/2020", Kind::Date, QDate(2020, 11, 1));
    row("one-digit month", kFrance, "5/1/2024", Kind::Date, QDate(2024, 1, 5));
    row("two digits then a slash", kFrance, "05/11/2020", Kind::Date, QDate(2020, 11, 5));
    // Eight digits split as two, two and four: day 31, month 10, year 2020. With six digits, as in
    // the next row, the year takes two digits and is widened through wholeYear.
    row("digits alone", kFrance, "31102020", Kind::Date, halloween);
    row("digits alone, short year", kFrance, "311020", Kind::Date, halloween);
    // The day is checked against the month typed, not the one shown before.
    row("30 January", kFrance, "30012024", Kind::Date, QDate(2024, 1, 30));
    row("29 February of a leap year", kFrance, "29/02/2024", Kind::Date, QDate(2024, 2, 29));
    // A four-digit first part is read as the year, so the order becomes year, month, day under any
    // locale, as the US year-first row below also expects.
    row("year first", kFrance, "2020-10-31", Kind::Date, halloween);
    row("the help page's example", kFrance, "09/11/2025", Kind::Date, QDate(2025, 11, 9));
    // An early date is a date: whoever serves the rates says why not.
    row("1 January 1900", kFrance, "01/01/1900", Kind::Date, QDate(1900, 1, 1));
    // Nothing: the latest rates.
    row("empty", kFrance, "", Kind::Empty, QDate());
    row("blanks only", kFrance, "   ", Kind::Empty, QDate());
    // Not dates.
    row("31 February", kFrance, "31/02/2020", Kind::NotADate, QDate());
    row("29 February of a common year", kFrance, "29/02/2023", Kind::NotADate, QDate());
    // Under French order, 12/13 means day 12 of month 13. There is no such month, so there is no
    // date.
    row("month 13", kFrance, "12/13/2020", Kind::NotADate, QDate());
    row("day 0", kFrance, "00/10/2020", Kind::NotADate, QDate());
    row("one-digit year", kFrance, "30/10/1", Kind::NotADate, QDate());
    row("three-digit year", kFrance, "30/10/202", Kind::NotADate, QDate());
    row("no year", kFrance, "31/10", Kind::NotADate, QDate());
    row("four parts", kFrance, "31/10/20/20", Kind::NotADate, QDate());
    row("letters", kFrance, "hier", Kind::NotADate, QDate());
    row("month in letters", kFrance, "31 oct 2020", Kind::NotADate, QDate());
    // Seven digits fit neither the six-digit nor the eight-digit split, so the text is refused
    // rather than guessed at.
    row("seven digits", kFrance, "3110202", Kind::NotADate, QDate());
    row("three-digit day", kFrance, "031/10/2020", Kind::NotADate, QDate());
    row("a sign", kFrance, "-31/10/2020", Kind::NotADate, QDate());
    row("the latest rates' words", kFrance, "dernier taux", Kind::NotADate, QDate());
    // Under English, the locale's order: month first in the United States,
    // day first in Britain; a year written first is a year everywhere.
    row("US month first", kUnitedStates, "10/31/2020", Kind::Date, halloween);
    row("US short year", kUnitedStates, "10/31/20", Kind::Date, halloween);
    row("US digits alone", kUnitedStates, "10312020", Kind::Date, halloween);
    row("US 5 November", kUnitedStates, "11/05/2020", Kind::Date, QDate(2020, 11, 5));
    // With month first, 31 is taken as the month and the text is refused. It is not retried in
    // day-first order.
    row("US day first refused", kUnitedStates, "31/10/2020", Kind::NotADate, QDate());
    row("US year first", kUnitedStates, "2020-10-31", Kind::Date, halloween);
    row("GB day first", kBritain, "31/10/2020", Kind::Date, halloween);
    row("GB 5 November", kBritain, "05/11/2020", Kind::Date, QDate(2020, 11, 5));
    // The C locale's window speaks French.
    row("C locale, day first", QLocale::c(), "05/11/2020", Kind::Date, QDate(2020, 11, 5));
}

void TestDateText::readsAWholeDate() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(Kind, kind);
    QFETCH(QDate, date);
    // Both fields are compared, so an empty or refused reading must leave the date invalid.
    const DateText::Reading reading = DateText::read(typed, locale);
    QCOMPARE(reading.kind, kind);
    QCOMPARE(reading.date, date);
}

void TestDateText::writesTheLanguagesShortFormat_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("written");
    // Each row gives the text expected for day 6, month 7, 2026 under that locale.
    QTest::newRow("fr_FR") << kFrance << "06/07/2026";
    QTest::newRow("C, in French") << QLocale::c() << "06/07/2026";
    // German gets no format of its own: like C, it is written in French order.
    QTest::newRow("de_DE, in French") << QLocale(QLocale::German, QLocale::Germany) << "06/07/2026";
    // A locale of the window's language keeps its own way.
    QTest::newRow("fr_CA") << QLocale(QLocale::French, QLocale::Canada) << "2026-07-06";
    QTest::newRow("fr_CH") << QLocale(QLocale::French, QLocale::Switzerland) << "06.07.26";
    // The US short format has no padding and a two-digit year, so reading it back relies on
    // wholeYear.
    QTest::newRow("en_US") << kUnitedStates << "7/6/26";
    QTest::newRow("en_GB") << kBritain << "06/07/2026";
}

void TestDateText::writesTheLanguagesShortFormat() {
    QFETCH(QLocale, locale);
    QFETCH(QString, written);
    QCOMPARE(DateText::write(QDate(2026, 7, 6), locale), written);
    // An invalid date is written as an empty string, which read takes as Kind::Empty.
    QCOMPARE(DateText::write(QDate(), locale), QString());
}

void TestDateText::whatIsWrittenReadsBack_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("fr_FR") << kFrance;
    QTest::newRow("C") << QLocale::c();
    QTest::newRow("en_US") << kUnitedStates;
    QTest::newRow("en_GB") << kBritain;
    QTest::newRow("fr_CA") << QLocale(QLocale::French, QLocale::Canada);
    QTest::newRow("fr_CH") << QLocale(QLocale::French, QLocale::Switzerland);
}

// Every day the rates can be asked for reads back as itself, whatever the
// short format (a two-digit year included).
void TestDateText::whatIsWrittenReadsBack() {
    QFETCH(QLocale, locale);
    // Steps of 13 days, which is not a multiple of 7, so every weekday and many days of the month
    // come round. The loop stops before 2099 because the two-digit year 99 reads back as 1999 (see
    // twoDigitYears), and the US format writes two-digit years.
    for (QDate day(1999, 1, 4); day.year() < 2099; day = day.addDays(13)) {
        const DateText::Reading reading = DateText::read(DateText::write(day, locale), locale);
        QCOMPARE(reading.kind, Kind::Date);
        QCOMPARE(reading.date, day);
    }
}

void TestDateText::twoDigitYears_data() {
    QTest::addColumn<int>("yy");
    QTest::addColumn<int>("year");
    // Of the values shown, only 99 lands in the 1900s. 98 already gives 2098, so the window turns
    // between those two.
    QTest::newRow("99") << 99 << 1999;
    QTest::newRow("00") << 0 << 2000;
    QTest::newRow("20") << 20 << 2020;
    QTest::newRow("98") << 98 << 2098;
}

void TestDateText::twoDigitYears() {
    QFETCH(int, yy);
    QFETCH(int, year);
    QCOMPARE(DateText::wholeYear(yy), year);
}

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_DateText.moc"
