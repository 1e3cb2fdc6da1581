// SPDX-License-Identifier: GPL-3.0-or-later
#include "Connectivity.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <optional>

class TestConnectivity : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void outcome_data();
    void outcome();
    void aCheckThatHangsIsStoppedWhileTheLoopRuns();
    void theAnswerNeverComesWithinTheStart();
};

namespace {

// Starts the check and waits for its one answer.
std::optional<bool> answerOf(const QString& program, const QStringList& arguments, int timeoutMs) {
    std::optional<bool> online;
    int answers = 0;
    Connectivity::succeeds(program, arguments, timeoutMs, [&](bool answer) {
        online = answer;
        ++answers;
    });
    if (!QTest::qWaitFor([&] { return answers > 0; }, 10000))
        return std::nullopt;
    // Never a second answer, even once the process has been reaped.
    QTest::qWait(50);
    return answers == 1 ? online : std::nullopt;
}

} // namespace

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
    QCOMPARE(answerOf(program, arguments, 3000), std::optional<bool>(online));
}

void TestConnectivity::aCheckThatHangsIsStoppedWhileTheLoopRuns() {
    // A check that would last 30 s (a name server that never answers) is
    // stopped at its bound and counts as offline; the event loop, and so the
    // window, keeps running meanwhile.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] { ++ticks; });
    ticker.start(10);
    QElapsedTimer took;
    took.start();
    QCOMPARE(answerOf(QStringLiteral("sleep"), {QStringLiteral("30")}, 300),
             std::optional<bool>(false));
    QVERIFY(took.elapsed() < 5000);
    QVERIFY(ticks > 0);
}

void TestConnectivity::theAnswerNeverComesWithinTheStart() {
    // Not even for a program that cannot start: the caller has returned
    // from the start before it hears anything.
    for (const QString& program : {QStringLiteral("/nonexistent/ping"), QStringLiteral("true")}) {
        bool answered = false;
        Connectivity::succeeds(program, {}, 3000, [&](bool) { answered = true; });
        QVERIFY(!answered);
        QTRY_VERIFY(answered);
    }
}

QTEST_GUILESS_MAIN(TestConnectivity)
#include "tst_Connectivity.moc"
