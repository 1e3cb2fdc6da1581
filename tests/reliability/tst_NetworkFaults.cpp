// SPDX-License-Identifier: GPL-3.0-or-later
#include "FeedServer.h"
#include "RatesRun.h"

#include <QTcpServer>
#include <QTest>

namespace {

// Each fault pairs with the outcome the data table expects: the two cases that define entities in
// the document type must be refused as a feed (FeedRefused), and every other fault must fail as a
// download (DownloadFailed).
enum class Fault {
    ConnectionRefused,
    HostNotFound,
    PlainHttpServer,
    RedirectLoop,
    BillionLaughs,
    ExternalEntity,
    DeflateBomb,
    EndlessBody,
};

// 1 048 576 bytes, held as qint64 so that 50 * kMiB (52 428 800) is computed in 64 bits.
constexpr qint64 kMiB = 1024 * 1024;

// A port on 127.0.0.1 where nothing listens.
quint16 closedPort() {
    // Listening on port 0 lets the system pick a free port; once the probe closes, that port has
    // no listener, so a connection to it is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// Puts the given declarations inside a DOCTYPE before the generated feed, which is taken from its
// byte 38 on, and uses rate as the USD rate so that an entity reference lands in the rate field.
QByteArray feedWithDocumentType(const QByteArray& declarations, const QByteArray& rate) {
    return "<?xml version='1.0'?>\n<!DOCTYPE gesmes:Envelope [" + declarations + "]>\n" +
           feed("2026-07-07", {{"USD", rate}}).mid(38);
}

// Entity lol0 is 'lol' and each lolN holds ten references to lol(N-1), so lol1 expands to 30
// bytes, lol2 to 300, and lol9, used as the rate, to 3 000 000 000 bytes.
QByteArray billionLaughs() {
    QByteArray entities = "<!ENTITY lol0 'lol'>";
    for (int i = 1; i < 10; ++i) {
        entities += "<!ENTITY lol" + QByteArray::number(i) + " '";
        for (int j = 0; j < 10; ++j)
            entities += "&lol" + QByteArray::number(i - 1) + ";";
        entities += "'>";
    }
    return feedWithDocumentType(entities, "&lol9;");
}

} // namespace

// Registers Fault with the meta-type system so that it can serve as a column type for addColumn
// and QFETCH.
Q_DECLARE_METATYPE(Fault)

// Network failures the refresh tests leave out. After a good refresh, each
// leaves the stored rates, the menu, the labels and the icon as they were,
// and shows nothing: the user goes on with the rates of the last refresh.
class NetworkFaultsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void faultsChangeNothing_data();
    void faultsChangeNothing();
};

void NetworkFaultsTest::faultsChangeNothing_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<RateRefresh::Outcome>("outcome");
    const auto failed = RateRefresh::Outcome::DownloadFailed;
    const auto refused = RateRefresh::Outcome::FeedRefused;
    QTest::newRow("connection refused") << Fault::ConnectionRefused << failed;
    QTest::newRow("host not found") << Fault::HostNotFound << failed;
    QTest::newRow("plain HTTP server behind an https address") << Fault::PlainHttpServer << failed;
    QTest::newRow("redirect loop") << Fault::RedirectLoop << failed;
    QTest::newRow("billion laughs") << Fault::BillionLaughs << refused;
    QTest::newRow("external entity") << Fault::ExternalEntity << refused;
    QTest::newRow("50 MiB compressed into a small body") << Fault::DeflateBomb << failed;
    QTest::newRow("50 MiB body, no length announced") << Fault::EndlessBody << failed;
}

void NetworkFaultsTest::faultsChangeNothing() {
    QFETCH(Fault, fault);
    QFETCH(RateRefresh::Outcome, outcome);
    GenuineFeed f;
    TestEnvironment& test = f.test;
    RatesRun run(test);
    run.open();
    // The fault must start from stored rates, or an unchanged display would prove nothing.
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    // Choosing a currency other than the first makes the snapshot a state that a reset would
    // visibly change.
    run.currencyBox->setCurrentIndex(3);
    const Shown before = shown(run);

    // Only this case serves plain HTTP; the https scheme set below then meets a server that does
    // not speak TLS.
    FeedServer bad(fault == Fault::PlainHttpServer ? FeedServer::Tls::None
                                                   : FeedServer::Tls::Trusted);
    useServer(test, bad);
    // The genuine feed is the default answer, so faults that only change the address still find a
    // good feed and can fail only at the connection.
    FeedServer::Response answer = response(genuineFeed());
    switch (fault) {
    case Fault::ConnectionRefused:
        test.env.feedUrl.setPort(closedPort());
        break;
    case Fault::HostNotFound:
        // The .invalid top-level domain is reserved and never resolves; port -1 drops the explicit
        // port.
        test.env.feedUrl.setHost(QStringLiteral("nonexistent.invalid"));
        test.env.feedUrl.setPort(-1);
        break;
    case Fault::PlainHttpServer:
        test.env.feedUrl.setScheme(QStringLiteral("https"));
        break;
    case Fault::RedirectLoop:
        answer = response(htmlPage("Moved"), 302);
        // The redirect points at the server's own address, so each request is sent back to the
        // same place.
        answer.headers = {{"Location", bad.url().toEncoded()}};
        break;
    case Fault::BillionLaughs:
        answer = response(billionLaughs());
        break;
    case Fault::ExternalEntity:
        answer = response(
            feedWithDocumentType("<!ENTITY rate SYSTEM 'file:///etc/hostname'>", "&rate;"));
        break;
    case Fault::DeflateBomb: {
        const QByteArray inflated =
            feed("2026-07-07", {{"USD", "1.2"}}) + QByteArray(50 * kMiB, ' ');
        // A zlib stream: qCompress's output without its length prefix.
        answer = response(qCompress(inflated, 9).mid(4));
        // This header makes the client inflate the body, which is where the 50 MiB appears.
        answer.headers = {{"Content-Encoding", "deflate"}};
        break;
    }
    case Fault::EndlessBody:
        answer = response(QByteArray(), 200, FeedServer::Response::Mode::Stream);
        // In Stream mode the server sends 50 MiB with no length announced, so only the client's
        // own bound can stop the reading.
        answer.streamLength = 50 * kMiB;
        break;
    }
    bad.setResponse(answer);

    QVERIFY(run.refreshNow());

    QVERIFY2(run.refresh->lastOutcome() == outcome, qPrintable(run.refresh->lastFailure()));
    // The failure is recorded as text even though no dialog is shown.
    QVERIFY(!run.refresh->lastFailure().isEmpty());
    QVERIFY(test.dialogs->shown.isEmpty());
    QCOMPARE(shown(run), before);
    // The reading stops at its bound of 1 MiB instead of taking in what comes
    // meanwhile: beyond the bound, the server hands over only what fits in
    // the sockets' buffers.
    QVERIFY2(bad.bodyBytesSent() < 8 * kMiB, qPrintable(QString::number(bad.bodyBytesSent())));
}

QTEST_MAIN(NetworkFaultsTest)
#include "tst_NetworkFaults.moc"
