// SPDX-License-Identifier: GPL-3.0-or-later
#include "EcbReader.h"
#include "SyntheticHistory.h"

#include <QFile>
#include <QTest>
#include <QTimeZone>

using Kind = EcbReader::Kind;

namespace {

// Opening tag of the root that the accepted rows rely on: a gesmes Envelope, with the Cube
// vocabulary as its default namespace. The rows in bothKindsRefuseAlike that change the namespace
// or the root are refused.
const QByteArray kEnvelopeStart =
    "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
    "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">";
const QByteArray kEnvelopeEnd = "</gesmes:Envelope>";

// Wraps the given content in that envelope, so each row writes only its Cubes.
QByteArray envelope(const QByteArray& inside) {
    return kEnvelopeStart + inside + kEnvelopeEnd;
}

// Builds one dated Cube holding the given rate Cubes. The date is pasted in as given, so rows can
// pass malformed or entity dates straight through.
QByteArray day(const QByteArray& date, const QByteArray& rates) {
    return "<Cube time=\"" + date + "\">" + rates + "</Cube>";
}

// Reads a saved file from the VANTELO_FIXTURES directory. A missing file stops the whole run
// through qFatal, not just one row.
QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(VANTELO_FIXTURES "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Reading times are given in a named zone, so the publication checks do not depend on the
// machine's own zone.
const QTimeZone kParis("Europe/Paris");
// A Monday evening: the rates of 17 May 2024 (a Friday) and of the 20th are out.
const QDateTime kMay2024(QDate(2024, 5, 20), QTime(18, 0), kParis);
// The evening of day 6, month 7, 2026: late enough for every genuine feed the tests read.
const QDateTime kJuly2026(QDate(2026, 7, 6), QTime(18, 0), kParis);
// The reading time for the history rows and for the rows that both kinds must refuse. A day dated
// the following April is therefore in the future.
const QDateTime kMarch2024(QDate(2024, 3, 10), QTime(12, 0), kParis);

// A valid rate Cube, reused wherever the rate itself does not matter.
const QByteArray kUsd = "<Cube currency=\"USD\" rate=\"1.08\"/>";

// Returns the codes in the order the reader kept them, to compare with a row's expected list.
QStringList codesOf(const DayRates& day) {
    QStringList codes;
    for (const ExchangeRate& rate : day.rates)
        codes.append(rate.isoCode());
    return codes;
}

// Returns the rates as text, so the comparisons check the exact digits kept rather than a rounded
// double.
QStringList textsOf(const DayRates& day) {
    QStringList texts;
    for (const ExchangeRate& rate : day.rates)
        texts.append(rate.text());
    return texts;
}

// Refusal messages shared by several rows. The tests compare them word for word, so any change to
// the reader's wording must be made here too.
const QString kNotDaily =
    QStringLiteral("la réponse n'est pas le fichier quotidien des taux de la BCE");
const QString kNoDate = QStringLiteral("le fichier de la BCE ne porte pas de date lisible");
const QString kNotHistory = QStringLiteral("la réponse n'est pas un historique des taux de la BCE");
const QString kIncomplete = QStringLiteral("l'historique de la BCE est incomplet");

} // namespace

// Tests EcbReader::read on genuine saved files and on hand-built documents, for both the daily
// kind and the history kind. Each result is checked for its refusal text, the days kept, the date
// text and the count of currency entries.
class EcbReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheGenuineFeed();
    void readsTheGenuineHistory();
    void dailyFeed_data();
    void dailyFeed();
    void historyRefusals_data();
    void historyRefusals();
    void bothKindsRefuseAlike_data();
    void bothKindsRefuseAlike();
    void bothKindsReadADailyFeedAlike_data();
    void bothKindsReadADailyFeedAlike();
    void aRefusedDocumentLeavesNothingForTheNext();
    void aDayIsReadOnlyWhenTheEcbCouldHavePublishedIt_data();
    void aDayIsReadOnlyWhenTheEcbCouldHavePublishedIt();
    void aStoppedReadingIsRefused();
};

void EcbReaderTest::readsTheGenuineFeed() {
    const EcbReader::Result read =
        EcbReader::read(fixture(QStringLiteral("ecb/feed-2026-07-06.xml")), Kind::Daily, kJuly2026);

    // QVERIFY2 prints the refusal if the feed is not accepted, so a failure shows the reader's
    // reason.
    QVERIFY2(read.accepted(), qPrintable(read.refusal));
    QCOMPARE(read.dateText, QStringLiteral("2026-07-06"));
    // currencyEntries counts the currency Cubes met. For a whole genuine feed it equals the number
    // of rates kept.
    QCOMPARE(read.currencyEntries, 29);
    QCOMPARE(read.days.size(), 1);
    const DayRates& day = read.days.first();
    QCOMPARE(day.date, QDate(2026, 7, 6));
    QCOMPARE(day.rates.size(), 29);
    // Rates keep the order of the document: USD first, GBP fifth, ZAR last.
    QCOMPARE(day.rates.first().isoCode(), QStringLiteral("USD"));
    QCOMPARE(day.rates.first().text(), QStringLiteral("1.1415"));
    QCOMPARE(day.rates.at(4).isoCode(), QStringLiteral("GBP"));
    QCOMPARE(day.rates.at(4).text(), QStringLiteral("0.85538"));
    // For this value, the text and the double agree exactly, so QCOMPARE on a double can be used
    // here.
    QCOMPARE(day.rates.at(4).toDouble(), 0.85538);
    QCOMPARE(day.rates.last().isoCode(), QStringLiteral("ZAR"));
}

void EcbReaderTest::readsTheGenuineHistory() {
    const EcbReader::Result read = EcbReader::read(
        fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")), Kind::History, kMarch2024);

    QVERIFY2(read.accepted(), qPrintable(read.refusal));
    QCOMPARE(read.days.size(), 61);
    // The first day kept is the latest in the file, so days come in document order, newest first.
    QCOMPARE(read.days.first().date, QDate(2024, 2, 27));
    QCOMPARE(read.days.first().rates.size(), 30);
    QCOMPARE(read.days.first().rateOf(QStringLiteral("USD"))->text(), QStringLiteral("1.0856"));
    // The day of the daily feed of the same date, rate for rate.
    const EcbReader::Result daily = EcbReader::read(
        fixture(QStringLiteral("ecb/feed-2024-02-27.xml")), Kind::Daily, kMarch2024);
    QVERIFY2(daily.accepted(), qPrintable(daily.refusal));
    // The days are compared whole, date and every rate, so the history's first day must match the
    // daily feed of the same date exactly.
    QCOMPARE(daily.days.first(), read.days.first());
}

// A daily feed, read on the evening of 20 May 2024: what it gives, or why it
// is refused, and how many currency entries sound the alert.
void EcbReaderTest::dailyFeed_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("rates");
    QTest::addColumn<int>("entries");

    const QStringList none;
    // Cube element names match in any letter case. Here the names are lower case inside the
    // default namespace.
    QTest::newRow("lower-case cube")
        << envelope("<cube><cube time='2024-05-17'>"
                    "<cube currency='USD' rate='1.0866'/>"
                    "</cube></cube>")
        << ""
        << "2024-05-17" << QStringList{"USD"} << QStringList{"1.0866"} << 1;
    QTest::newRow("any letter case")
        << envelope("<CUBE time='2024-05-17'>"
                    "<cUbE currency='JPY' rate='160.5'/></CUBE>")
        << ""
        << "2024-05-17" << QStringList{"JPY"} << QStringList{"160.5"} << 1;
    // Attribute names match in any case too. The code is stored in upper case, so usd comes out as
    // USD.
    QTest::newRow("attributes in any letter case")
        << envelope("<Cube TIME='2024-05-17'><Cube Currency='usd' RATE='1.0866'/></Cube>") << ""
        << "2024-05-17" << QStringList{"USD"} << QStringList{"1.0866"} << 1;
    // A single element may carry the time and a currency at once.
    QTest::newRow("date and currency on one element")
        << envelope("<Cube time='2024-05-17' currency='CHF' rate='0.98'/>") << ""
        << "2024-05-17" << QStringList{"CHF"} << QStringList{"0.98"} << 1;
    // The daily kind accepts a currency Cube placed before the dated one, and a date without zero
    // padding. The history kind refuses both (see historyRefusals).
    QTest::newRow("currencies outside the dated Cube")
        << envelope("<Cube currency='CHF' rate='0.98'/><Cube time='2024-5-17'>"
                    "<Cube currency='USD' rate='1.08'/></Cube>")
        << ""
        << "2024-5-17" << QStringList{"CHF", "USD"} << QStringList{"0.98", "1.08"} << 2;
    // Read at 18:00 Paris on the 20th, the daily kind still accepts the 21st. The 22nd is refused
    // further down as a date in the future.
    QTest::newRow("tomorrow in Frankfurt")
        << envelope(day("2024-05-21", kUsd)) << ""
        << "2024-05-21" << QStringList{"USD"} << QStringList{"1.08"} << 1;
    // The refusal quotes the empty rate between the guillemets. Both currency Cubes are counted
    // even though the feed is refused.
    QTest::newRow("missing rate")
        << envelope("<Cube><Cube time='2024-05-17'><Cube currency='XXX'/>"
                    "<Cube currency='USD' rate='1.0866'/></Cube></Cube>")
        << "le fichier de la BCE donne pour XXX un taux invraisemblable : «  »"
        << "" << none << none << 2;
    // A rate without a currency is not counted as a currency entry.
    QTest::newRow("rate without currency")
        << envelope("<Cube time='2024-05-17'><Cube rate='1.5'/></Cube>") << kNotDaily << "" << none
        << none << 0;
    // A daily feed may hold only one dated Cube. Both currency entries are still counted.
    QTest::newRow("two dates") << envelope("<Cube><Cube time='2024-05-16'>"
                                           "<Cube currency='USD' rate='1.08'/></Cube>"
                                           "<Cube time='2024-05-17'>"
                                           "<Cube currency='USD' rate='1.09'/></Cube></Cube>")
                               << kNotDaily << "" << none << none << 2;
    QTest::newRow("empty time") << envelope(
                                       "<Cube time=''><Cube currency='USD' rate='1.1'/></Cube>")
                                << kNoDate << "" << none << none << 1;
    // The text has the shape of a date, but day 30 of month 2 does not exist, so the feed counts
    // as having no readable date.
    QTest::newRow("a date that names no day")
        << envelope(day("2024-02-30", kUsd)) << kNoDate << "" << none << none << 1;
    QTest::newRow("a date to come") << envelope(day("2024-05-22", kUsd))
                                    << "le fichier de la BCE est daté du 2024-05-22, dans le futur"
                                    << "" << none << none << 1;
    QTest::newRow("a code of four letters")
        << envelope(day("2024-05-17", "<Cube currency='USDX' rate='1'/>"))
        << "le fichier de la BCE contient un code de devise invalide : « USDX »"
        << "" << none << none << 1;
    // Two faults appear and only the first is told. The code in its message is already
    // upper-cased.
    QTest::newRow("the first fault is told")
        << envelope(day("2024-05-17", "<Cube currency='usd' rate='abc'/><Cube currency='U1'/>"))
        << "le fichier de la BCE donne pour USD un taux invraisemblable : « abc »"
        << "" << none << none << 2;
    // Codes are compared after upper-casing, so usd repeats USD.
    QTest::newRow("a currency twice, in another case")
        << envelope(day("2024-05-17", "<Cube currency='USD' rate='1'/><Cube currency='usd' "
                                      "rate='1'/>"))
        << kNotDaily << "" << none << none << 2;
    QTest::newRow("no Cube") << envelope("<gesmes:subject>Reference rates</gesmes:subject>")
                             << kNoDate << "" << none << none << 0;
    // A Cube in another namespace is not taken as a Cube, so nothing is counted.
    QTest::newRow("prefixed element is not a Cube")
        << QByteArray("<e xmlns:x='urn:x'><x:Cube currency='USD' rate='1'/></e>") << kNotDaily << ""
        << none << none << 0;
    QTest::newRow("HTML page that is well formed")
        << QByteArray("<html><body><h1>Not Found</h1></body></html>") << kNotDaily << "" << none
        << none << 0;
    // The first 700 bytes hold nine currency entries before the text breaks off. Those entries are
    // counted even though the feed is refused.
    QTest::newRow("truncated") << fixture(QStringLiteral("ecb/feed-2026-07-06.xml")).left(700)
                               << kNotDaily << "" << none << none << 9;
    QTest::newRow("empty") << QByteArray() << kNotDaily << "" << none << none << 0;
    QTest::newRow("HTML that is not XML")
        << QByteArray("<!DOCTYPE html><html><body>Service Unavailable<br></body></html>")
        << kNotDaily << "" << none << none << 0;
    QTest::newRow("content after the root")
        << envelope("<Cube time='2024-05-17'><Cube currency='USD' rate='1'/></Cube>") + "<x/>"
        << kNotDaily << "" << none << none << 1;
    // Three nested levels of ten would make the rate 1000 characters long. The row expects a
    // refusal with no currency entry counted.
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version='1.0'?><!DOCTYPE e [<!ENTITY a 'aaaaaaaaaa'>"
                      "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
                      "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>]>"
                      "<e><Cube currency='USD' rate='&c;'/></e>")
        << kNotDaily << "" << none << none << 0;
    // A document type naming an outside file is refused before any Cube is counted.
    QTest::newRow("external document type")
        << QByteArray("<!DOCTYPE e SYSTEM 'file:///etc/passwd'><e><Cube currency='USD' "
                      "rate='1'/>&x;</e>")
        << kNotDaily << "" << none << none << 0;
    // An entity that was never declared breaks the reading, and the currency Cube holding it is
    // not counted.
    QTest::newRow("undeclared entity")
        << envelope("<Cube time='2024-05-17'><Cube currency='USD' rate='&x;'/></Cube>") << kNotDaily
        << "" << none << none << 0;
}

void EcbReaderTest::dailyFeed() {
    QFETCH(QByteArray, document);
    QFETCH(QString, refusal);
    QFETCH(QString, date);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, rates);
    QFETCH(int, entries);

    // Every row is read as a daily feed on the Monday evening set by kMay2024.
    const EcbReader::Result read = EcbReader::read(document, Kind::Daily, kMay2024);

    QCOMPARE(read.refusal, refusal);
    QCOMPARE(read.currencyEntries, entries);
    QCOMPARE(read.dateText, date);
    // A refused read must leave no days. Only accepted rows go on to check codes and rates.
    if (!refusal.isEmpty()) {
        QVERIFY(read.days.isEmpty());
        return;
    }
    QCOMPARE(read.days.size(), 1);
    // The expected day comes from feedDay applied to the date text, so unpadded text such as
    // 2024-5-17 is checked through the reader's own conversion.
    QCOMPARE(read.days.first().date, EcbReader::feedDay(date));
    QCOMPARE(codesOf(read.days.first()), codes);
    QCOMPARE(textsOf(read.days.first()), rates);
}

// A history read on 10 March 2024: the first fault met is the one told.
void EcbReaderTest::historyRefusals_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("refusal");

    const QByteArray genuine = fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml"));
    // head keeps the genuine file up to and including its first "<Cube>" tag, which is six
    // characters long. tail closes that Cube and the envelope, and the rows splice their days in
    // between.
    const QByteArray head = genuine.left(genuine.indexOf("<Cube>") + 6);
    const QByteArray tail = "</Cube></gesmes:Envelope>";
    // Half of the genuine file ends mid-document. It is refused as incomplete, not as a wrong
    // document.
    QTest::newRow("truncated") << genuine.left(genuine.size() / 2) << kIncomplete;
    QTest::newRow("empty") << QByteArray() << kIncomplete;
    // An Envelope outside the gesmes namespace is not the root expected, so it is refused as not
    // being a history.
    QTest::newRow("another envelope")
        << QByteArray("<?xml version=\"1.0\"?><Envelope><Cube><Cube time=\"2024-02-27\">" + kUsd +
                      "</Cube></Cube></Envelope>")
        << kNotHistory;
    QTest::newRow("no day") << head + tail << kNotHistory;
    QTest::newRow("an impossible date")
        << head + day("2024-02-30", kUsd) + tail
        << "l'historique de la BCE contient une date invalide : « 2024-02-30 »";
    // Unlike the daily kind, the history kind needs zero-padded dates and quotes the text it
    // refused.
    QTest::newRow("a date not written in full")
        << head + day("2024-2-27", kUsd) + tail
        << "l'historique de la BCE contient une date invalide : « 2024-2-27 »";
    // A day before the euro is refused as an invalid date, like one that does not exist.
    QTest::newRow("a day before the euro")
        << head + day("1998-12-31", kUsd) + tail
        << "l'historique de la BCE contient une date invalide : « 1998-12-31 »";
    QTest::newRow("a day twice") << head + day("2024-02-27", kUsd) + day("2024-02-27", kUsd) + tail
                                 << "l'historique de la BCE donne deux fois le 2024-02-27";
    QTest::newRow("a currency twice")
        << head + day("2024-02-27", kUsd + kUsd) + tail << kNotHistory;
    // A dated Cube with no rates makes the history incomplete rather than wrong.
    QTest::newRow("a day without rates")
        << head + day("2024-02-27", kUsd) + day("2024-02-26", "") + tail << kIncomplete;
    QTest::newRow("a rate that is no number")
        << head + day("2024-02-27", "<Cube currency=\"usd\" rate=\"1,08\"/>") + tail
        << "l'historique de la BCE donne pour USD le 2024-02-27 un taux invraisemblable : « 1,08 »";
    QTest::newRow("a code of two letters")
        << head + day("2024-02-27", "<Cube currency=\"US\" rate=\"1.08\"/>") + tail
        << "l'historique de la BCE contient un code de devise invalide : « US »";
    // A rate outside any dated Cube, which the daily kind accepts, makes the document not a
    // history.
    QTest::newRow("a rate outside any day")
        << head + kUsd + day("2024-02-27", kUsd) + tail << kNotHistory;
    // The document breaks off at the end, but the bad code comes first and is what the refusal
    // tells.
    QTest::newRow("a bad code before the document breaks off")
        << head + day("2024-02-27", "<Cube currency=\"US\" rate=\"1.08\"/>") + "<Cube"
        << "l'historique de la BCE contient un code de devise invalide : « US »";
    QByteArray many;
    // Builds kMaxCurrencies + 1 codes, one more than allowed. Each code is two letters taken from
    // i in base 26, then X: i = 0 gives AAX and i = 27 gives BBX. All codes stay distinct below
    // 676.
    for (int i = 0; i <= EcbReader::kMaxCurrencies; ++i)
        many += "<Cube currency=\"" + QByteArray(1, char('A' + i / 26 % 26)) + char('A' + i % 26) +
                "X\" rate=\"1.5\"/>";
    QTest::newRow("more currencies than the ECB ever published")
        << head + day("2024-02-27", many) + tail
        << QStringLiteral("l'historique de la BCE donne plus de 64 devises le %1")
               .arg(QLocale().toString(QDate(2024, 2, 27), QLocale::ShortFormat));
    // An entity used as the date is refused, even though it is declared and expands to a valid
    // date.
    QTest::newRow("an entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"2024-02-27\">]>") +
               head.mid(head.indexOf("<gesmes:Envelope")) + day("&e;", kUsd) + tail
        << kNotHistory;
}

void EcbReaderTest::historyRefusals() {
    QFETCH(QByteArray, document);
    QFETCH(QString, refusal);
    const EcbReader::Result read = EcbReader::read(document, Kind::History, kMarch2024);
    // The row is found by its data tag, and only the locale-free start of its message is compared.
    if (QByteArray(QTest::currentDataTag()).startsWith("more currencies"))
        QVERIFY2(read.refusal.startsWith(u"l'historique de la BCE donne plus de 64 devises le"),
                 qPrintable(read.refusal));
    else
        QCOMPARE(read.refusal, refusal);
    // No refused history may leave days behind.
    QVERIFY(read.days.isEmpty());
}

// What neither kind may take, each in its own words.
void EcbReaderTest::bothKindsRefuseAlike_data() {
    QTest::addColumn<QByteArray>("document");
    const QByteArray genuine = fixture(QStringLiteral("ecb/feed-2024-02-27.xml"));
    // Builds one dated Cube inside the outer Cube, the shape of a genuine feed, holding the given
    // rates.
    auto one = [](const QByteArray& rates) {
        return envelope("<Cube>" + day("2024-02-27", rates) + "</Cube>");
    };
    QTest::newRow("empty") << QByteArray();
    // Cutting 40 bytes from the end leaves the document unclosed.
    QTest::newRow("truncated") << genuine.left(genuine.size() - 40);
    QTest::newRow("an HTML page") << QByteArray("<html><body><h1>Not Found</h1></body></html>");
    QTest::newRow("HTML that is not XML")
        << QByteArray("<!DOCTYPE html><html><body>Service Unavailable<br></body></html>");
    QTest::newRow("another namespace")
        << QByteArray("<gesmes:Envelope xmlns:gesmes='urn:other'><Cube>" + day("2024-02-27", kUsd) +
                      "</Cube></gesmes:Envelope>");
    QTest::newRow("another root") << QByteArray(
        "<gesmes:Letter xmlns:gesmes='http://www.gesmes.org/xml/2002-08-01'><Cube>" +
        day("2024-02-27", kUsd) + "</Cube></gesmes:Letter>");
    QTest::newRow("no Cube") << envelope("<gesmes:subject>Reference rates</gesmes:subject>");
    QTest::newRow("no date") << envelope("<Cube>" + kUsd + "</Cube>");
    QTest::newRow("no currency") << one("");
    QTest::newRow("a rate without currency") << one("<Cube rate='1.08'/>");
    QTest::newRow("a code of two letters") << one("<Cube currency='US' rate='1.08'/>");
    QTest::newRow("a code with a digit") << one("<Cube currency='US1' rate='1.08'/>");
    // Letters outside A to Z do not make a code, even when there are three of them.
    QTest::newRow("a code of other letters") << one("<Cube currency='ÉTÉ' rate='1.08'/>");
    QTest::newRow("a currency twice") << one(kUsd + "<Cube currency='usd' rate='1.09'/>");
    QTest::newRow("a missing rate") << one("<Cube currency='USD'/>");
    QTest::newRow("a decimal comma") << one("<Cube currency='USD' rate='1,08'/>");
    // These rows require a rate to be a plain positive decimal within bounds that 0.0000009 and
    // 1e8 both fall outside, with no comma, sign or infinity.
    QTest::newRow("a rate of zero") << one("<Cube currency='USD' rate='0'/>");
    QTest::newRow("a negative rate") << one("<Cube currency='USD' rate='-1.08'/>");
    QTest::newRow("a rate below the bounds") << one("<Cube currency='USD' rate='0.0000009'/>");
    QTest::newRow("a rate above the bounds") << one("<Cube currency='USD' rate='1e8'/>");
    QTest::newRow("an infinite rate") << one("<Cube currency='USD' rate='inf'/>");
    // The digits must be ASCII: U+0661 is the Arabic-Indic digit one.
    QTest::newRow("Arabic-Indic digits") << one("<Cube currency='USD' rate='\u0661.5'/>");
    QTest::newRow("a date that names no day")
        << envelope("<Cube>" + day("2024-02-30", kUsd) + "</Cube>");
    // Read on day 10 of month 3, a date in the following April cannot have been published yet,
    // under either kind.
    QTest::newRow("a date long to come")
        << envelope("<Cube>" + day("2024-04-01", kUsd) + "</Cube>");
    QTest::newRow("an entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e \"2024-02-27\">]>") +
               envelope("<Cube>" + day("&e;", kUsd) + "</Cube>");
    QTest::newRow("an undeclared entity") << one("<Cube currency='USD' rate='&x;'/>");
    QTest::newRow("content after the root") << genuine + "<x/>";
}

void EcbReaderTest::bothKindsRefuseAlike() {
    QFETCH(QByteArray, document);
    // Each document is read as both kinds. Both must refuse, keep no days and leave the date text
    // empty.
    for (const Kind kind : {Kind::Daily, Kind::History}) {
        const EcbReader::Result read = EcbReader::read(document, kind, kMarch2024);
        QVERIFY2(!read.accepted(), kind == Kind::Daily ? "daily" : "history");
        QVERIFY(read.days.isEmpty());
        QVERIFY(read.dateText.isEmpty());
    }
}

// A genuine daily feed is one day of history too, read the same.
void EcbReaderTest::bothKindsReadADailyFeedAlike_data() {
    QTest::addColumn<QString>("feed");
    // Four genuine feeds, all read on the evening of kJuly2026, which is late enough for each of
    // them.
    for (const char* name : {"feed-2024-02-27.xml", "feed-2026-07-06.xml", "feed-2024-02-23.xml",
                             "feed-2023-12-01.xml"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void EcbReaderTest::bothKindsReadADailyFeedAlike() {
    QFETCH(QString, feed);
    const QByteArray document = fixture(QStringLiteral("ecb/") + feed);
    const EcbReader::Result daily = EcbReader::read(document, Kind::Daily, kJuly2026);
    const EcbReader::Result history = EcbReader::read(document, Kind::History, kJuly2026);
    QVERIFY2(daily.accepted(), qPrintable(daily.refusal));
    QVERIFY2(history.accepted(), qPrintable(history.refusal));
    // Both kinds must give the same days, and the daily date text must be the day written in ISO
    // form.
    QCOMPARE(daily.days, history.days);
    QCOMPARE(daily.days.first().date.toString(Qt::ISODate), daily.dateText);
}

// The reader keeps nothing between documents: a refused one leaves no entry
// for the next.
void EcbReaderTest::aRefusedDocumentLeavesNothingForTheNext() {
    const QByteArray feed = fixture(QStringLiteral("ecb/feed-2026-07-06.xml"));
    // Dropping the last 200 bytes makes the read refused. The full feed read next must show 29
    // rates and USD only once, so nothing from the refused read is carried over.
    QVERIFY(!EcbReader::read(feed.left(feed.size() - 200), Kind::Daily, kJuly2026).accepted());
    const EcbReader::Result read = EcbReader::read(feed, Kind::Daily, kJuly2026);
    QVERIFY(read.accepted());
    QCOMPARE(read.days.first().rates.size(), 29);
    QCOMPARE(codesOf(read.days.first()).count(QStringLiteral("USD")), 1);
    QCOMPARE(read.currencyEntries, 29);
}

void EcbReaderTest::aDayIsReadOnlyWhenTheEcbCouldHavePublishedIt_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<bool>("accepted");
    // Day 20 of month 11, 2026 is a Friday. The rows move around it by whole days.
    const QDate friday(2026, 11, 20);
    // At 09:00, the previous day's rates are already accepted.
    QTest::newRow("the day before")
        << QDateTime(friday, QTime(9, 0), kParis) << friday.addDays(-1) << true;
    // At 14:00 the Friday's own rates are refused, while the next row accepts them at 14:30. The
    // cut-off therefore lies between the two times.
    QTest::newRow("the day, before the rates are set")
        << QDateTime(friday, QTime(14, 0), kParis) << friday << false;
    QTest::newRow("the day, once they are set")
        << QDateTime(friday, QTime(14, 30), kParis) << friday << true;
    // Three days on is the Monday, which is refused even late on the Friday.
    QTest::newRow("tomorrow, late in the evening")
        << QDateTime(friday, QTime(23, 30), kParis) << friday.addDays(3) << false;
    QTest::newRow("a Saturday, on the Sunday")
        << QDateTime(friday.addDays(2), QTime(12, 0), kParis) << friday.addDays(1) << false;
    // 23:30 in New York is already the next day in Frankfurt.
    QTest::newRow("Monday's, on Sunday night in New York")
        << QDateTime(friday.addDays(2), QTime(23, 30), QTimeZone("America/New_York"))
        << friday.addDays(3) << false;
}

void EcbReaderTest::aDayIsReadOnlyWhenTheEcbCouldHavePublishedIt() {
    QFETCH(QDateTime, now);
    QFETCH(QDate, day);
    QFETCH(bool, accepted);
    // One day in history shape with a single USD rate, so only the date decides the outcome.
    const QByteArray text = envelope("<Cube><Cube time=\"" + day.toString(Qt::ISODate).toLatin1() +
                                     "\"><Cube currency=\"USD\" rate=\"1.1\"/></Cube></Cube>");
    const EcbReader::Result read = EcbReader::read(text, Kind::History, now);
    QVERIFY2(read.accepted() == accepted, qPrintable(read.refusal));
    if (!accepted)
        QVERIFY2(read.refusal.contains(u"que la BCE n'a pas pu publier"), qPrintable(read.refusal));
}

void EcbReaderTest::aStoppedReadingIsRefused() {
    // A synthetic history from EcbReader::firstDay to the end of 2001, with USD and JPY on each
    // day.
    const QByteArray whole =
        syntheticHistory(EcbReader::firstDay(), QDate(2001, 12, 31), [](const QDate&) {
            return QStringList{QStringLiteral("USD"), QStringLiteral("JPY")};
        });
    const QDateTime now(QDate(2026, 12, 13), QTime(12, 0), kParis);
    // A flag that stays false lets the read run to its end and be accepted.
    const std::atomic_bool go(false);
    const EcbReader::Result read = EcbReader::read(whole, Kind::History, now, &go);
    QVERIFY2(read.accepted(), qPrintable(read.refusal));
    // A flag already set stops the read. The result is refused as incomplete and keeps no days.
    const std::atomic_bool stop(true);
    const EcbReader::Result stopped = EcbReader::read(whole, Kind::History, now, &stop);
    QCOMPARE(stopped.refusal, kIncomplete);
    QVERIFY(stopped.days.isEmpty());
}

QTEST_GUILESS_MAIN(EcbReaderTest)
#include "tst_EcbReader.moc"
