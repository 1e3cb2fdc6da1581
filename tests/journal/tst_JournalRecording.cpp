// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountCalculator.h"
#include "JournalRecording.h"
#include "PublicationDigest.h"
#include "RatesInUse.h"

#include <QTest>
#include <QTimeZone>

using AmountFormulas::Field;

namespace {

// French locale for every parse and display in these tests; its comma decimal separator makes
// "1234,5" read as 1234.5 and the plain forms turn that comma into a point.
const QLocale kFrench(QLocale::French, QLocale::France);

// Friday 30 October 2020's publication, with three rates kept as their published texts; each text
// must parse, since the result of fromText is dereferenced as it stands.
DayRates friday() {
    DayRates day;
    day.date = QDate(2020, 10, 30);
    for (const auto& [code, rate] :
         {std::pair{"USD", "1.1698"}, std::pair{"JPY", "122.36"}, std::pair{"GBP", "0.90208"}})
        day.rates.append(
            *ExchangeRate::fromText(QString::fromLatin1(code), QString::fromLatin1(rate)));
    return day;
}

// The six texts the calculator writes when `typed` is typed into `source`.
std::array<QString, AmountFormulas::kFieldCount> shownTexts(Field source, const QString& typed,
                                                            double vat, const QString& rate) {
    // All six texts start empty; the source field gets the typed text, and each field the
    // calculator returns gets its figure's text, so a field left out stays empty.
    std::array<QString, AmountFormulas::kFieldCount> texts;
    texts[source] = typed;
    // The code "X" only carries the rate text here; only its value reaches the calculator.
    const auto exchange = ExchangeRate::fromText(QStringLiteral("X"), rate);
    for (const auto& figure :
         AmountCalculator::figures(source, typed, vat, exchange->value(), kFrench))
        texts[figure.field] = figure.text;
    return texts;
}

} // namespace

class TestJournalRecording : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void recordsWhatIsShown();
    void refusesWhatCannotBeProved_data();
    void refusesWhatCannotBeProved();
    void figuresComputedAgainFromEveryField_data();
    void figuresComputedAgainFromEveryField();
    void plainAndLocaleForms_data();
    void plainAndLocaleForms();
};

// Asked on Saturday 31 October 2020, served by Friday's rates: the entry
// holds both dates, the rate as published, the figures as plain texts and
// the digest of Friday's publication.
void TestJournalRecording::recordsWhatIsShown() {
    RatesInUse rates;
    // Saturday is the asked date and Friday's rates the ones served, which is what makes
    // dayRuleApplied true below.
    rates.setPublication(QDate(2020, 10, 31), friday(), true);
    rates.setCurrency(QStringLiteral("USD"));
    JournalRecording::Shown shown;
    shown.rates = &rates;
    shown.vatRate = 20;
    shown.currencyName = QStringLiteral("Dollar des États-Unis");
    shown.edited = AmountFormulas::EuroNet;
    shown.texts =
        shownTexts(AmountFormulas::EuroNet, QStringLiteral("1234,5"), 20, QStringLiteral("1.1698"));
    shown.locale = kFrench;
    shown.now = QDateTime(QDate(2026, 7, 6), QTime(18, 0), QTimeZone("Europe/Paris"));
    // build either fills entry or leaves it empty and sets refusal, which the checks below print
    // on failure.
    const JournalRecording::Built built = JournalRecording::build(shown);
    QVERIFY2(built.entry, qPrintable(built.refusal));
    const JournalEntry& entry = *built.entry;
    QCOMPARE(entry.asked, QDate(2020, 10, 31));
    QCOMPARE(entry.published, QDate(2020, 10, 30));
    QVERIFY(entry.dayRuleApplied());
    QCOMPARE(entry.currencyCode, QStringLiteral("USD"));
    QCOMPARE(entry.currencyName, QStringLiteral("Dollar des États-Unis"));
    QCOMPARE(entry.rate, QStringLiteral("1.1698"));
    QCOMPARE(entry.vatRate, QStringLiteral("20"));
    QCOMPARE(entry.typedField, AmountFormulas::EuroNet);
    // The typed text is kept in plain form, with a point and no padding, unlike the figures, which
    // carry two decimals.
    QCOMPARE(entry.typedText, QStringLiteral("1234.5"));
    // 1234.5 × 1.1698 = 1444.1181; × 0.2 = 288.82362; × 1.2 = 1732.94172.
    const std::array<QString, 6> figures{"1234.50", "246.90", "1481.40",
                                         "1444.12", "288.82", "1732.94"};
    // Euro side first: 1234.5 × 0.2 = 246.9 and × 1.2 = 1481.4, written with two decimals as
    // "246.90" and "1481.40".
    QCOMPARE(entry.figures, figures);
    QCOMPARE(entry.publicationDigest, PublicationDigest::sha256(friday()));
    QCOMPARE(entry.recordedAt, shown.now);
    // Empty but not null, so an entry with no reference yet is told apart from a null QString.
    QVERIFY(entry.reference.isEmpty() && !entry.reference.isNull());

    // The latest rates: no date asked.
    rates.setPublication(QDate(), friday(), true);
    const JournalRecording::Built latest = JournalRecording::build(shown);
    QVERIFY(latest.entry);
    QVERIFY(!latest.entry->asked.isValid());
    QVERIFY(!latest.entry->dayRuleApplied());
    QVERIFY(JournalRecording::summary(*latest.entry, kFrench)
                .startsWith(QStringLiteral("Dernier taux : BCE du 30/10/2020\n")));
    // The summary shows the rate in the locale's form, with a comma, and the VAT rate with one
    // decimal.
    QVERIFY(JournalRecording::summary(entry, kFrench)
                .contains(
                    QStringLiteral("1 EUR = 1,1698 USD (Dollar des États-Unis)\nTVA : 20,0 %\n")));
}

void TestJournalRecording::refusesWhatCannotBeProved_data() {
    QTest::addColumn<QString>("currency");
    QTest::addColumn<bool>("vatChosen");
    QTest::addColumn<int>("emptied");
    QTest::addColumn<double>("shownVat");
    QTest::addColumn<int>("edited");
    QTest::addColumn<QString>("refusal");
    // emptied -1 clears no field; edited 0 is the first field, the one the texts were computed
    // from.
    QTest::newRow("no currency") << "" << true << -1 << 20.0 << 0 << JournalRecording::kNoRate();
    QTest::newRow("a currency not published that day")
        << "BGN" << true << -1 << 20.0 << 0 << JournalRecording::kNoRate();
    QTest::newRow("no VAT rate") << "USD" << false << -1 << 20.0 << 0
                                 << JournalRecording::kNoVatRate();
    QTest::newRow("the typed amount empty")
        << "USD" << true << 0 << 20.0 << 0 << JournalRecording::kEmptyField();
    QTest::newRow("a computed figure empty")
        << "USD" << true << 5 << 20.0 << 0 << JournalRecording::kEmptyField();
    // The texts are computed with a VAT rate of 5.5 while 20 is chosen, so build finds the figures
    // do not match.
    QTest::newRow("figures of another VAT rate")
        << "USD" << true << -1 << 5.5 << 0 << JournalRecording::kFiguresStale();
}

void TestJournalRecording::refusesWhatCannotBeProved() {
    QFETCH(QString, currency);
    QFETCH(bool, vatChosen);
    QFETCH(int, emptied);
    QFETCH(double, shownVat);
    QFETCH(int, edited);
    QFETCH(QString, refusal);
    RatesInUse rates;
    rates.setPublication(QDate(), friday(), true);
    rates.setCurrency(currency);
    JournalRecording::Shown shown;
    shown.rates = &rates;
    // Without a choice vatRate keeps its default, and the expected refusal is kNoVatRate.
    if (vatChosen)
        shown.vatRate = 20;
    shown.edited = static_cast<Field>(edited);
    shown.texts = shownTexts(AmountFormulas::EuroNet, QStringLiteral("100"), shownVat,
                             QStringLiteral("1.1698"));
    // Clearing field 0 empties the typed amount; clearing field 5 empties a computed figure; both
    // give kEmptyField.
    if (emptied >= 0)
        shown.texts[emptied].clear();
    shown.locale = kFrench;
    const JournalRecording::Built built = JournalRecording::build(shown);
    QVERIFY(!built.entry);
    QCOMPARE(built.refusal, refusal);
}

void TestJournalRecording::figuresComputedAgainFromEveryField_data() {
    QTest::addColumn<int>("source");
    QTest::addColumn<QString>("typed");
    for (int field = 0; field < AmountFormulas::kFieldCount; ++field) {
        // Per field: a whole number, a value below one and a large value with cents, giving three
        // rows for each of the six fields.
        for (const char* typed : {"100", "0,15", "99999999,99"})
            QTest::addRow("field %d, %s", field, typed) << field << QString::fromLatin1(typed);
    }
}

// What the calculator shows from any field is what the entry gives again:
// the entry records it, and its figures are those computed again.
void TestJournalRecording::figuresComputedAgainFromEveryField() {
    QFETCH(int, source);
    QFETCH(QString, typed);
    RatesInUse rates;
    rates.setPublication(QDate(), friday(), true);
    rates.setCurrency(QStringLiteral("JPY"));
    JournalRecording::Shown shown;
    shown.rates = &rates;
    shown.vatRate = 5.5;
    shown.edited = static_cast<Field>(source);
    shown.texts = shownTexts(shown.edited, typed, 5.5, QStringLiteral("122.36"));
    shown.locale = kFrench;
    const JournalRecording::Built built = JournalRecording::build(shown);
    QVERIFY2(built.entry, qPrintable(built.refusal));
    QCOMPARE(built.entry->typedField, shown.edited);
    QCOMPARE(built.entry->vatRate, QStringLiteral("5.5"));
    // For other fields the displayed figure equals the window's text; for the source field it is
    // the typed text passed through plainFigure then displayed, so "0,15" is compared as ",15" and
    // not as typed.
    for (int i = 0; i < AmountFormulas::kFieldCount; ++i)
        QCOMPARE(JournalRecording::displayed(built.entry->figures[i], kFrench),
                 i == source ? JournalRecording::displayed(
                                   JournalRecording::plainFigure(typed, kFrench), kFrench)
                             : shown.texts[i]);
    // Computing the figures again from the entry alone gives the recorded ones, whichever field
    // was typed.
    QCOMPARE(*JournalRecording::recompute(*built.entry), built.entry->figures);
}

void TestJournalRecording::plainAndLocaleForms_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("display");
    // The group separator is taken from the locale, so the row holds whatever character QLocale
    // uses for French grouping.
    const QString grouped =
        QStringLiteral("1 234 567,8").replace(QLatin1Char(' '), kFrench.groupSeparator());
    // plainFigure drops the grouping and pads to two decimals, "1234567.80"; displayed groups it
    // again, so the shown text gains a trailing zero.
    QTest::newRow("grouped") << grouped << "1234567.80" << grouped + QLatin1Char('0');
    // As the window shows it, without a zero before the comma.
    QTest::newRow("cents") << "0,15"
                           << "0.15"
                           << ",15";
    // An empty text stays empty in both directions.
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestJournalRecording::plainAndLocaleForms() {
    QFETCH(QString, shown);
    QFETCH(QString, plain);
    QFETCH(QString, display);
    QCOMPARE(JournalRecording::plainFigure(shown, kFrench), plain);
    QCOMPARE(JournalRecording::displayed(plain, kFrench), display);
}

QTEST_MAIN(TestJournalRecording)
#include "tst_JournalRecording.moc"
