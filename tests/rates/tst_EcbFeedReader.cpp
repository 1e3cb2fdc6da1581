// SPDX-License-Identifier: GPL-3.0-or-later
#include "EcbFeedReader.h"
#include "TestSupport.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The outer element is in the gesmes namespace, and the default namespace it declares is the one
// unprefixed Cube elements inside take.
const QByteArray kEnvelopeStart =
    "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
    "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">";
const QByteArray kEnvelopeEnd = "</gesmes:Envelope>";

QByteArray envelope(const QByteArray& inside) {
    return kEnvelopeStart + inside + kEnvelopeEnd;
}

} // namespace

class EcbFeedReaderTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsTheGenuineFeed();
    void collects_data();
    void collects();
    void readsAgainAfterReset();
    void aRefusedDocumentLeavesNoTrace();
    void rollBackRestoresTheDateBeforeTheDocument();
};

// Reads the stored feed of 6 July 2026 through one Parse call.
void EcbFeedReaderTest::readsTheGenuineFeed() {
    TestEnvironment test;
    EcbFeedReader reader(test.env);
    QSignalSpy ended(&reader, &EcbFeedReader::EndDocument);

    QVERIFY(reader.Parse(fixture(QStringLiteral("ecb/feed-2026-07-06.xml"))));

    // A complete document emits EndDocument once.
    QCOMPARE(ended.count(), 1);
    QVERIFY(reader.alreadyUsed());
    QCOMPARE(reader.date(), QStringLiteral("2026-07-06"));
    // 29 currencies, with codes and rates kept in two parallel lists in document order.
    QCOMPARE(reader.isoCode().size(), 29);
    QCOMPARE(reader.rate().size(), 29);
    QCOMPARE(reader.isoCode().first(), QStringLiteral("USD"));
    // Rates are kept as the text the document holds, not as numbers.
    QCOMPARE(reader.rate().first(), QStringLiteral("1.1415"));
    QCOMPARE(reader.isoCode().at(4), QStringLiteral("GBP"));
    QCOMPARE(reader.rate().at(4), QStringLiteral("0.85538"));
    QCOMPARE(reader.isoCode().last(), QStringLiteral("ZAR"));
    // One beep is counted per currency read.
    QCOMPARE(test.beeps, 29);
    // The root is reported by its local name, with the namespace given apart.
    QCOMPARE(reader.rootName(), QStringLiteral("Envelope"));
    QCOMPARE(reader.rootNamespace(), QStringLiteral("http://www.gesmes.org/xml/2002-08-01"));
}

// Each row is read after a first document that set the date to 2000-01-02.
void EcbFeedReaderTest::collects_data() {
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<bool>("ends");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<QStringList>("rates");

    // Cube is matched whatever its letter case.
    QTest::newRow("lower-case cube")
        << envelope("<cube><cube time='2024-05-17'>"
                    "<cube currency='USD' rate='1.0866'/>"
                    "</cube></cube>")
        << true << "2024-05-17" << QStringList{"USD"} << QStringList{"1.0866"};
    QTest::newRow("any letter case")
        << envelope("<CUBE time='2024-05-17'>"
                    "<cUbE currency='JPY' rate='160.5'/></CUBE>")
        << true << "2024-05-17" << QStringList{"JPY"} << QStringList{"160.5"};
    // A currency without a rate is kept with an empty rate, so the two lists stay aligned by
    // index.
    QTest::newRow("missing rate") << envelope("<Cube><Cube time='2024-05-17'>"
                                              "<Cube currency='XXX'/>"
                                              "<Cube currency='USD' rate='1.0866'/></Cube></Cube>")
                                  << true << "2024-05-17" << QStringList{"XXX", "USD"}
                                  << QStringList{"", "1.0866"};
    // A rate without a currency is dropped from both lists.
    QTest::newRow("rate without currency")
        << envelope("<Cube time='2024-05-17'><Cube rate='1.5'/></Cube>") << true << "2024-05-17"
        << QStringList{} << QStringList{};
    // Both dates' entries are collected in order, and date() keeps the last time read.
    QTest::newRow("two dates") << envelope("<Cube><Cube time='2024-05-16'>"
                                           "<Cube currency='USD' rate='1.08'/></Cube>"
                                           "<Cube time='2024-05-17'>"
                                           "<Cube currency='USD' rate='1.09'/></Cube></Cube>")
                               << true << "2024-05-17" << QStringList{"USD", "USD"}
                               << QStringList{"1.08", "1.09"};
    QTest::newRow("date and currency on one element")
        << envelope("<Cube time='2024-05-17' currency='CHF' rate='0.98'/>") << true << "2024-05-17"
        << QStringList{"CHF"} << QStringList{"0.98"};
    // An empty time leaves the date from the earlier document in place.
    QTest::newRow("empty time keeps the date")
        << envelope("<Cube time=''><Cube currency='USD' rate='1.1'/></Cube>") << true
        << "2000-01-02" << QStringList{"USD"} << QStringList{"1.1"};
    QTest::newRow("no Cube") << envelope("<gesmes:subject>Reference rates</gesmes:subject>") << true
                             << "2000-01-02" << QStringList{} << QStringList{};
    // x:Cube is in the urn:x namespace, so it is not read as a Cube.
    QTest::newRow("prefixed element is not a Cube")
        << QByteArray("<e xmlns:x='urn:x'><x:Cube currency='USD' rate='1'/></e>") << true
        << "2000-01-02" << QStringList{} << QStringList{};
    // Well-formed HTML parses successfully but yields nothing.
    QTest::newRow("HTML page that is well formed")
        << QByteArray("<html><body><h1>Not Found</h1></body></html>") << true << "2000-01-02"
        << QStringList{} << QStringList{};
    // The rows from here on are not accepted: Parse returns false, emits no EndDocument and keeps
    // no entries.
    QTest::newRow("truncated") << fixture(QStringLiteral("ecb/feed-2026-07-06.xml")).left(700)
                               << false << "2000-01-02" << QStringList{} << QStringList{};
    QTest::newRow("empty") << QByteArray() << false << "2000-01-02" << QStringList{}
                           << QStringList{};
    QTest::newRow("HTML that is not XML")
        << QByteArray("<!DOCTYPE html><html><body>Service Unavailable<br></body></html>") << false
        << "2000-01-02" << QStringList{} << QStringList{};
    // A second element after the root makes the document not well formed.
    QTest::newRow("content after the root")
        << envelope("<Cube time='2024-05-17'><Cube currency='USD' rate='1'/></Cube>") + "<x/>"
        << false << "2000-01-02" << QStringList{} << QStringList{};
    // The nested entities would expand to 10 × 10 × 10 = 1000 characters in the rate; the document
    // is refused.
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version='1.0'?><!DOCTYPE e [<!ENTITY a 'aaaaaaaaaa'>"
                      "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'>"
                      "<!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>]>"
                      "<e><Cube currency='USD' rate='&c;'/></e>")
        << false << "2000-01-02" << QStringList{} << QStringList{};
    // A document type that names an external file is refused.
    QTest::newRow("external document type")
        << QByteArray("<!DOCTYPE e SYSTEM 'file:///etc/passwd'><e><Cube currency='USD' "
                      "rate='1'/>&x;</e>")
        << false << "2000-01-02" << QStringList{} << QStringList{};
    QTest::newRow("undeclared entity") << envelope("<Cube currency='USD' rate='&x;'/>") << false
                                       << "2000-01-02" << QStringList{} << QStringList{};
}

void EcbFeedReaderTest::collects() {
    QFETCH(QByteArray, document);
    QFETCH(bool, ends);
    QFETCH(QString, date);
    QFETCH(QStringList, codes);
    QFETCH(QStringList, rates);

    TestEnvironment test;
    EcbFeedReader reader(test.env);
    // The first document sets the date to 2000-01-02; Reset empties the lists but keeps that date,
    // which rows that change nothing show.
    QVERIFY(reader.Parse(envelope("<Cube time='2000-01-02'/>")));
    reader.Reset();
    QSignalSpy ended(&reader, &EcbFeedReader::EndDocument);

    QCOMPARE(reader.Parse(document), ends);

    QCOMPARE(ended.count(), ends ? 1 : 0);
    QCOMPARE(reader.date(), date);
    QCOMPARE(reader.isoCode(), codes);
    QCOMPARE(reader.rate(), rates);
    // The error text is empty exactly when the document was read to its end.
    QCOMPARE(reader.errorString().isEmpty(), ends);
    if (ends)
        QCOMPARE(test.beeps, codes.size());
}

void EcbFeedReaderTest::readsAgainAfterReset() {
    TestEnvironment test;
    EcbFeedReader reader(test.env);
    const QByteArray feed = fixture(QStringLiteral("ecb/feed-2026-07-06.xml"));
    QVERIFY(reader.Parse(feed));
    const QStringList first = reader.isoCode();

    // Reset clears both lists but keeps the date and the used flag.
    reader.Reset();
    QVERIFY(reader.isoCode().isEmpty());
    QVERIFY(reader.rate().isEmpty());
    QCOMPARE(reader.date(), QStringLiteral("2026-07-06"));
    QVERIFY(reader.alreadyUsed());

    QVERIFY(reader.Parse(feed));
    QCOMPARE(reader.isoCode(), first);
    QCOMPARE(reader.rate().size(), 29);
    // Beeps add up across parses: 29 from each of the two.
    QCOMPARE(test.beeps, 58);
}

// A document cut short must not leave its first entries for the next one.
void EcbFeedReaderTest::aRefusedDocumentLeavesNoTrace() {
    TestEnvironment test;
    EcbFeedReader reader(test.env);
    const QByteArray feed = fixture(QStringLiteral("ecb/feed-2026-07-06.xml"));
    // The feed cut 200 bytes short fails, and the following checks show it leaves no date and no
    // used flag.
    QVERIFY(!reader.Parse(feed.left(feed.size() - 200)));
    QVERIFY(!reader.alreadyUsed());
    QVERIFY(reader.date().isEmpty());

    QVERIFY(reader.Parse(feed)); // no reset: nothing was read to its end
    QCOMPARE(reader.isoCode().size(), 29);
    // USD appears once, so no entries from the failed parse were kept.
    QCOMPARE(reader.isoCode().count(QStringLiteral("USD")), 1);
}

void EcbFeedReaderTest::rollBackRestoresTheDateBeforeTheDocument() {
    TestEnvironment test;
    EcbFeedReader reader(test.env);
    QVERIFY(reader.Parse(fixture(QStringLiteral("ecb/feed-2024-02-27.xml"))));
    reader.Reset();
    QVERIFY(reader.Parse(fixture(QStringLiteral("ecb/feed-2026-07-06.xml"))));
    // RollBack after the second document returns the date to the first document's and empties both
    // lists.
    reader.RollBack();
    QCOMPARE(reader.date(), QStringLiteral("2024-02-27"));
    QVERIFY(reader.isoCode().isEmpty());
    QVERIFY(reader.rate().isEmpty());
}

QTEST_GUILESS_MAIN(EcbFeedReaderTest)
#include "tst_EcbFeedReader.moc"
