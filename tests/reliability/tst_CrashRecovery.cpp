// SPDX-License-Identifier: GPL-3.0-or-later
#include "CrashScenario.h"
#include "RatesRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>

using CrashScenario::Rows;

namespace {

// What a start finds in the database.
struct Found {
    QStringList opening; // messages shown while opening
    Rows rates;
    Rows prefs;
    QString integrity;
};

Found openAndRead(TestEnvironment& test) {
    RatesRun run(test);
    Found found{run.openingDialogs, run.storedRates(), {}, {}};
    for (const QString& key : run.prefs->keys())
        found.prefs.append({key, run.prefs->GetPrefString(key, QString())});
    QSqlQuery check(run.db->db());
    if (check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next())
        found.integrity = check.value(0).toString();
    return found;
}

struct Helper {
    QProcess::ExitStatus status;
    int code;
    QString output;
};

Helper runHelper(TestEnvironment& test, const QString& step, const QString& point) {
    QProcess helper;
    helper.setProcessChannelMode(QProcess::MergedChannels);
    helper.start(QStringLiteral(VANTELO_CRASH_HELPER), {test.env.dataFolder, step, point});
    helper.waitForFinished(120000);
    return {helper.exitStatus(), helper.exitCode(), QString::fromLocal8Bit(helper.readAll())};
}

// The state every interrupted step starts from: the 2024 rates and the
// preferences of the run that stored them.
void storeOldState(TestEnvironment& test) {
    RatesRun run(test);
    run.refresh->ReadFeed(CrashScenario::oldFeed());
    QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::Stored);
    CrashScenario::setOldPreferences(*run.prefs);
    run.close();
}

void copyDatabase(const TestEnvironment& from, const TestEnvironment& to) {
    QVERIFY(QDir().mkpath(QFileInfo(to.databasePath()).path()));
    QVERIFY(QFile::copy(from.databasePath(), to.databasePath()));
}

} // namespace

// The process dies (SIGKILL) in the middle of a write to the database. The
// next start finds the rates and the preferences as they were before the
// write, or as the write left them, each set whole, and says nothing.
class CrashRecoveryTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aKilledWriteLeavesTheOldOrTheNewSetWhole_data();
    void aKilledWriteLeavesTheOldOrTheNewSetWhole();
    void aKilledFirstStartIsMadeAgainNextTime_data();
    void aKilledFirstStartIsMadeAgainNextTime();
};

void CrashRecoveryTest::aKilledWriteLeavesTheOldOrTheNewSetWhole_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<QString>("point"); // first, middle or last row; commit; after
    QTest::addColumn<bool>("written");
    for (const QString& step : {QStringLiteral("refresh"), QStringLiteral("prefs")}) {
        const QByteArray name = step.toLatin1();
        QTest::addRow("%s, first row", name.constData()) << step << "first" << false;
        QTest::addRow("%s, middle row", name.constData()) << step << "middle" << false;
        QTest::addRow("%s, last row", name.constData()) << step << "last" << false;
        QTest::addRow("%s, commit", name.constData()) << step << "commit" << false;
        QTest::addRow("%s, after the commit", name.constData()) << step << "after" << true;
    }
}

void CrashRecoveryTest::aKilledWriteLeavesTheOldOrTheNewSetWhole() {
    QFETCH(QString, step);
    QFETCH(QString, point);
    QFETCH(bool, written);
    TestEnvironment test;
    storeOldState(test);
    const Found old = openAndRead(test);
    QCOMPARE(old.rates.size(), 30);

    // The same step run to its end on a copy: what it writes, and how many
    // rows it changes on the way.
    TestEnvironment copy;
    copyDatabase(test, copy);
    const Helper clean = runHelper(copy, step, QStringLiteral("none"));
    QVERIFY2(clean.status == QProcess::NormalExit && clean.code == 0, qPrintable(clean.output));
    const qint64 changes = clean.output.section(QStringLiteral("changes: "), 1).toLongLong();
    QVERIFY2(changes > 2, qPrintable(clean.output));
    const Found fresh = openAndRead(copy);
    QVERIFY(fresh.rates != old.rates || fresh.prefs != old.prefs);

    QString where = point;
    if (point == QLatin1String("first"))
        where = QStringLiteral("row:1");
    else if (point == QLatin1String("middle"))
        where = QStringLiteral("row:%1").arg(changes / 2);
    else if (point == QLatin1String("last"))
        where = QStringLiteral("row:%1").arg(changes);
    const Helper killed = runHelper(test, step, where);
    QVERIFY2(killed.status == QProcess::CrashExit && killed.output.contains(u"killed"),
             qPrintable(killed.output));

    const Found found = openAndRead(test);
    const Found& expected = written ? fresh : old;
    QCOMPARE(found.opening, QStringList());
    QCOMPARE(found.integrity, QStringLiteral("ok"));
    QCOMPARE(found.rates, expected.rates);
    QCOMPARE(found.prefs, expected.prefs);
    if (step == QLatin1String("refresh")) {
        // The rates' date goes with them, whether the program closes or not:
        // the run writes a new one, which the comparison of the preferences
        // above then finds only where the new rates are.
        const auto date = [](const Found& f) {
            for (const auto& row : f.prefs) {
                if (row.first == QLatin1String("DateOfLastRateChange"))
                    return row.second;
            }
            return QString();
        };
        QVERIFY(date(fresh) != date(old));
    }
}

void CrashRecoveryTest::aKilledFirstStartIsMadeAgainNextTime_data() {
    QTest::addColumn<QString>("point");
    QTest::addColumn<QStringList>("opening"); // what the next start shows
    const QStringList missing{QStringLiteral("The database file is missing.")};
    QTest::newRow("first name") << "row:1" << missing;
    QTest::newRow("tenth name") << "row:10" << missing;
    QTest::newRow("commit") << "commit" << missing;
    QTest::newRow("after") << "after" << QStringList();
}

// The first start makes the database aside and moves it into place whole:
// killed before that, the next start makes it again.
void CrashRecoveryTest::aKilledFirstStartIsMadeAgainNextTime() {
    QFETCH(QString, point);
    QFETCH(QStringList, opening);
    TestEnvironment test;

    const Helper killed = runHelper(test, QStringLiteral("create"), point);
    QVERIFY2(killed.status == QProcess::CrashExit && killed.output.contains(u"killed"),
             qPrintable(killed.output));

    const Found found = openAndRead(test);
    QCOMPARE(found.opening, opening);
    QCOMPARE(found.integrity, QStringLiteral("ok"));
    QVERIFY(found.rates.isEmpty());
    Database names(test.env, QStringLiteral("Vantelo"));
    QVERIFY(names.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));
    QSqlQuery count(names.db());
    QVERIFY(count.exec(QStringLiteral("SELECT count(*) FROM NomMonnaies")) && count.next());
    QCOMPARE(count.value(0).toInt(), 32);
}

QTEST_MAIN(CrashRecoveryTest)
#include "tst_CrashRecovery.moc"
