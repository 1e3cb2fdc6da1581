// SPDX-License-Identifier: GPL-3.0-or-later
#include "Connectivity.h"

#include <QTest>
#include <QTimer>

class TestConnectivity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outcome_data();
    void outcome();
    void aCheckThatHangsIsStoppedWhileTheLoopRuns();
};

void TestConnectivity::outcome_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("online");
    QTest::newRow("exits with 0") << "true" << QStringList{} << true;
    QTest::newRow("exits with 1") << "false" << QStringList{} << false;
    QTest::newRow("killed by a signal")
        << "sh" << QStringList{QStringLiteral("-c"), QStringLiteral("kill -9 $$")} << false;
    QTest::newRow("no such program") << "/nonexistent/ping" << QStringList{} << false;
}

void TestConnectivity::outcome() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(bool, online);
    QCOMPARE(Connectivity::succeeds(program, arguments, 3000), online);
}

void TestConnectivity::aCheckThatHangsIsStoppedWhileTheLoopRuns() {
    // A check that would last 30 s (a name server that never answers) is
    // stopped at its bound and counts as offline; the event loop, and so the
    // window, keeps running meanwhile.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start(10);
    QVERIFY(!Connectivity::succeeds(QStringLiteral("sleep"), {QStringLiteral("30")}, 300));
    QVERIFY(ticks > 0);
}

QTEST_GUILESS_MAIN(TestConnectivity)
#include "tst_Connectivity.moc"
