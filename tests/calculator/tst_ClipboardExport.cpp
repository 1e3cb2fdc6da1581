// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClipboardExport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace {

// The French locale for France, which the tests pass to every call that does not name another; its
// comma decimal separator and day/month/year short date appear in each expected string below.
const QLocale kFrench(QLocale::French, QLocale::France);

// The figures after typing 100 in the euro column at 20 % and 1.0866 $.
ClipSnapshot typed100() {
    // The amounts are strings as the fields show them, with the currency side traced from the
    // rate: 100 × 1.0866 = 108,66; 20 % of that is 21,732, shown as 21,73; and 108,66 + 21,73 =
    // 130,39.
    ClipSnapshot s;
    s.vatRate = 20.0;
    s.currencyRow = QStringLiteral("Dollar des États-Unis (USD)");
    // The rate is built from its text with an empty currency code; vatRateForm expects it copied
    // as "1,0866", with the comma of the locale in place of the stored full stop.
    s.currencyRate = ExchangeRate::fromText(QString(), QStringLiteral("1.0866"));
    s.rateDate = QDate(2024, 2, 27);
    s.euroValue = QStringLiteral("100,00");
    s.euroTVA = QStringLiteral("20,00");
    s.euroTotal = QStringLiteral("120,00");
    s.currencyValue = QStringLiteral("108,66");
    s.currencyTVA = QStringLiteral("21,73");
    s.currencyTotal = QStringLiteral("130,39");
    return s;
}

// Expected dates are formatted by the same locale call rather than written out, so the texts rows
// follow whatever Qt's French short format gives; the date test pins that form as "27/02/2024".
QString shortDate(const QDate& date) {
    return kFrench.toString(date, QLocale::ShortFormat);
}

} // namespace

// Registering the snapshot type lets it be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(ClipSnapshot)

class TestClipboardExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data();
    void texts();
    void vatRateForm_data();
    void vatRateForm();
    void oddListsKeepTheirLastEntry();
    void copyReachesTheClipboard();
    void theDateIsWrittenInTheWindowsLanguage_data();
    void theDateIsWrittenInTheWindowsLanguage();
    void figuresReadAsNumbers_data();
    void figuresReadAsNumbers();
};

// Each row gives a snapshot, the choice between the two texts and the exact clipboard text
// expected: five lines of tab-separated cells, each ending in a newline, the values-only text
// holding two cells per line.
void TestClipboardExport::texts_data() {
    QTest::addColumn<ClipSnapshot>("snapshot");
    QTest::addColumn<bool>("valuesOnly");
    QTest::addColumn<QString>("expected");

    const QString date = shortDate(QDate(2024, 2, 27));
    QTest::newRow("values only") << typed100() << true
                                 << QStringLiteral("20,0 %\tDollar des États-Unis (USD)\n") + date +
                                        QStringLiteral("\t1,0866\n"
                                                       "100,00\t108,66\n"
                                                       "20,00\t21,73\n"
                                                       "120,00\t130,39\n");
    // With headings each value follows its own heading and a tab, so a line holds four cells:
    // heading, value, heading, value.
    QTest::newRow("headings and values")
        << typed100() << false
        << QStringLiteral("Taux TVA : \t20,0 %\tMonnaie : \tDollar des États-Unis (USD)\n"
                          "Date validité : \t") +
               date +
               QStringLiteral("\tTaux change : \t1,0866\n"
                              "Valeur € : \t100,00\tValeur monnaie : \t108,66\n"
                              "TVA € : \t20,00\tTVA monnaie : \t21,73\n"
                              "Total € : \t120,00\tTotal monnaie : \t130,39\n");

    // Clearing all six amounts leaves the first two lines whole; each amount line keeps its tab
    // and newline between empty cells, "\t\n" without headings.
    ClipSnapshot empty = typed100();
    empty.euroValue = empty.euroTVA = empty.euroTotal = QString();
    empty.currencyValue = empty.currencyTVA = empty.currencyTotal = QString();
    QTest::newRow("empty amounts, values only")
        << empty << true
        << QStringLiteral("20,0 %\tDollar des États-Unis (USD)\n") + date +
               QStringLiteral("\t1,0866\n\t\n\t\n\t\n");
    QTest::newRow("empty amounts, headings")
        << empty << false
        << QStringLiteral("Taux TVA : \t20,0 %\tMonnaie : \tDollar des États-Unis (USD)\n"
                          "Date validité : \t") +
               date +
               QStringLiteral("\tTaux change : \t1,0866\n"
                              "Valeur € : \t\tValeur monnaie : \t\n"
                              "TVA € : \t\tTVA monnaie : \t\n"
                              "Total € : \t\tTotal monnaie : \t\n");

    // The field being edited shows its ungrouped form, the others are
    // grouped with a thin space, which no spreadsheet takes in a number: both
    // are copied ungrouped.
    ClipSnapshot editing = typed100();
    editing.euroValue = QStringLiteral("12345,00");
    // The currency value is grouped with a narrow no-break space (U+202F) and the total with a
    // no-break space (U+00A0); the expected text drops both, while the euro value in its ungrouped
    // editing form passes unchanged.
    editing.currencyValue = QStringLiteral("13 414,08").replace(u' ', QChar(0x202F));
    editing.currencyTotal = QStringLiteral("1 013 414,08").replace(u' ', QChar(0x00A0));
    QTest::newRow("amounts copied ungrouped")
        << editing << true
        << QStringLiteral("20,0 %\tDollar des États-Unis (USD)\n") + date +
               QStringLiteral("\t1,0866\n12345,00\t13414,08\n20,00\t21,73\n120,00\t1013414,08\n");

    // A rate of a history feed, which drops trailing zeros, is copied with
    // the decimals of the daily feed.
    ClipSnapshot history = typed100();
    // Stored as "1.105" for USD, the rate is expected as "1,1050", padded to four decimals;
    // figuresReadAsNumbers shows the same padding rule per currency code.
    history.currencyRate = ExchangeRate::fromText(QStringLiteral("USD"), QStringLiteral("1.105"));
    QTest::newRow("history rate with the published decimals")
        << history << true
        << QStringLiteral("20,0 %\tDollar des États-Unis (USD)\n") + date +
               QStringLiteral("\t1,1050\n100,00\t108,66\n20,00\t21,73\n120,00\t130,39\n");

    // Empty menus (an offline first start): the copy still has five lines.
    ClipSnapshot noMenus;
    // Only the date is set: the VAT rate, currency row and exchange rate cells come out empty, yet
    // the date still fills its cell and each line keeps its separator.
    noMenus.rateDate = QDate(2026, 7, 6);
    QTest::newRow("no selected rows") << noMenus << true
                                      << QStringLiteral("\t\n") + shortDate(QDate(2026, 7, 6)) +
                                             QStringLiteral("\t\n\t\n\t\n\t\n");
}

// ClipData is filled from values(), and ClipHeading from headings() only for the rows with
// headings; the matching text builder is then compared with the row's string.
void TestClipboardExport::texts() {
    QFETCH(ClipSnapshot, snapshot);
    QFETCH(bool, valuesOnly);
    QFETCH(QString, expected);

    // The board is built with a null argument and used only to hold the two lists and build their
    // texts.
    ClipboardExport board(nullptr);
    board.ClipData = ClipboardExport::values(snapshot, kFrench);
    if (!valuesOnly)
        board.ClipHeading = ClipboardExport::headings();
    QCOMPARE(valuesOnly ? board.valuesOnlyText() : board.headingsAndValuesText(), expected);
}

// Rows fix the VAT rate form: one decimal at least, a second one only when the rate has it, and no
// leading zero under one, so 0.5 gives ",5 %".
void TestClipboardExport::vatRateForm_data() {
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("expected");
    QTest::newRow("5.5") << 5.5 << QStringLiteral("5,5 %");
    QTest::newRow("0.5") << 0.5 << QStringLiteral(",5 %");
    QTest::newRow("2.1") << 2.1 << QStringLiteral("2,1 %");
    QTest::newRow("10") << 10.0 << QStringLiteral("10,0 %");
    // The rate applied, with its second decimal.
    QTest::newRow("1.75") << 1.75 << QStringLiteral("1,75 %");
    QTest::newRow("1.05") << 1.05 << QStringLiteral("1,05 %");
}

void TestClipboardExport::vatRateForm() {
    QFETCH(double, rate);
    QFETCH(QString, expected);
    ClipSnapshot s = typed100();
    s.vatRate = rate;
    const QStringList values = ClipboardExport::values(s, kFrench);
    // values() gives ten cells in the order of the copied text: VAT rate, currency row, date,
    // exchange rate, then euro value, currency value, euro VAT, currency VAT, euro total and
    // currency total.
    QCOMPARE(values.size(), 10);
    QCOMPARE(values.at(0), expected);
    // The exchange rate is written with the locale's decimal separator.
    QCOMPARE(values.at(3), QStringLiteral("1,0866"));
}

// With an odd count the unpaired last value still gets its own line: "a", "b", "c" give "a\tb"
// then "c" and an empty cell, and with headings "C\tc" is followed by two empty cells.
void TestClipboardExport::oddListsKeepTheirLastEntry() {
    ClipboardExport board(nullptr);
    board.ClipData = QStringList{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")};
    QCOMPARE(board.valuesOnlyText(), QStringLiteral("a\tb\nc\t\n"));
    board.ClipHeading = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    QCOMPARE(board.headingsAndValuesText(), QStringLiteral("A\ta\tB\tb\nC\tc\t\t\n"));
}

// Uses the application's own clipboard; setting "before" first means a pass shows that copy()
// replaced the text, with false writing headings and values and true writing values only.
void TestClipboardExport::copyReachesTheClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    ClipboardExport::copy(typed100(), false, clipboard, kFrench);
    const QString text = clipboard->text();
    QVERIFY2(text.startsWith(QStringLiteral("Taux TVA : \t20,0 %\t")), qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("\t130,39\n")));

    ClipboardExport::copy(typed100(), true, clipboard, kFrench);
    QVERIFY(clipboard->text().startsWith(QStringLiteral("20,0 %\tDollar")));
}

// A locale of the window's language keeps its own short form (fr_CA "2024-02-27"), the C locale is
// written in the French form, and en_US keeps its own "2/27/24".
void TestClipboardExport::theDateIsWrittenInTheWindowsLanguage_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("date");
    QTest::newRow("fr_FR") << kFrench << QStringLiteral("27/02/2024");
    // The window speaks French: no English month name.
    QTest::newRow("C") << QLocale::c() << QStringLiteral("27/02/2024");
    // A locale of the window's language keeps its own way.
    QTest::newRow("fr_CA") << QLocale(QLocale::French, QLocale::Canada)
                           << QStringLiteral("2024-02-27");
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates)
                           << QStringLiteral("2/27/24");
}

void TestClipboardExport::theDateIsWrittenInTheWindowsLanguage() {
    QFETCH(QLocale, locale);
    QFETCH(QString, date);
    // Index 2 of values() is the date cell.
    QCOMPARE(ClipboardExport::values(typed100(), locale).at(2), date);
}

// Each row gives a locale, an amount grouped as a field shows it, the ungrouped form it should be
// copied in, a stored rate with its currency code, and the rate as copied; USD is padded to four
// decimals, HUF to two and GBP to five, while a rate that has more decimals than that, like INR
// "108.90351", keeps all of them.
void TestClipboardExport::figuresReadAsNumbers_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("shown");  // an amount as a field shows it
    QTest::addColumn<QString>("amount"); // as it is copied
    QTest::addColumn<QString>("rate");   // a rate as stored
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("copied"); // the rate as it is copied
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString thin(QChar(0x202F));
    QTest::newRow("fr, thin space, USD of a history day") << kFrench << "98" + thin + "765,43"
                                                          << "98765,43"
                                                          << "1.105"
                                                          << "USD"
                                                          << "1,1050";
    QTest::newRow("fr, no-break space, HUF of a history day")
        << kFrench << QStringLiteral("1\u00a0234\u00a0567,89") << "1234567,89"
        << "382.8"
        << "HUF"
        << "382,80";
    // A zero shown as ",00" is copied with its leading zero, "0,00", so a spreadsheet reads it as
    // a number.
    QTest::newRow("fr, zero, GBP") << kFrench << ",00"
                                   << "0,00"
                                   << "0.8562"
                                   << "GBP"
                                   << "0,85620";
    // The sign is kept and only the narrow space goes: "-1 000,50" is copied as "-1000,50"; the
    // IDR rate keeps its two decimals.
    QTest::newRow("fr, negative, IDR ungrouped") << kFrench << "-1" + thin + "000,50"
                                                 << "-1000,50"
                                                 << "20565.38"
                                                 << "IDR"
                                                 << "20565,38";
    QTest::newRow("fr, more decimals than published") << kFrench << "12,5"
                                                      << "12,5"
                                                      << "108.90351"
                                                      << "INR"
                                                      << "108,90351";
    // An empty amount stays empty in the copy; the DEM rate keeps its five decimals.
    QTest::newRow("fr, a currency of the past") << kFrench << ""
                                                << ""
                                                << "1.95583"
                                                << "DEM"
                                                << "1,95583";
    // In English the comma is the group separator and the full stop the decimal one, so
    // "98,765.43" copies as "98765.43" and the rate keeps its full stop.
    QTest::newRow("en, grouped, USD") << english << "98,765.43"
                                      << "98765.43"
                                      << "1.1571"
                                      << "USD"
                                      << "1.1571";
    QTest::newRow("en, zero, HUF") << english << ".00"
                                   << "0.00"
                                   << "382.8"
                                   << "HUF"
                                   << "382.80";
}

// Each figure of a copy is written the way a spreadsheet of the same language
// reads a number: no thin space, the locale's decimal separator.
void TestClipboardExport::figuresReadAsNumbers() {
    QFETCH(QLocale, locale);
    QFETCH(QString, shown);
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    QFETCH(QString, code);
    QFETCH(QString, copied);

    ClipSnapshot s;
    s.currencyRate = ExchangeRate::fromText(code, rate);
    // fromText must give a usable rate for each code, or the row fails before values() is called.
    QVERIFY(s.currencyRate);
    // All six amount fields get the same shown text, so the loop from index 4 checks each of them
    // against one expected string.
    s.euroValue = s.currencyValue = s.euroTVA = s.currencyTVA = s.euroTotal = s.currencyTotal =
        shown;
    const QStringList values = ClipboardExport::values(s, locale);
    QCOMPARE(values.at(3), copied);
    for (qsizetype i = 4; i < values.size(); ++i)
        QCOMPARE(values.at(i), amount);
}

QTEST_MAIN(TestClipboardExport)
#include "tst_ClipboardExport.moc"
