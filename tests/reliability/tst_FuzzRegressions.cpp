// SPDX-License-Identifier: GPL-3.0-or-later
#include "Harness.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTest>

// Replays, through the fuzz targets' own checks, every input kept in
// fuzz/regressions (inputs that once broke a check or crashed) and the seeds
// the fuzzing starts from, the genuine feeds of the fixtures among them.
class FuzzRegressionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void replay_data();
    void replay();
};

void FuzzRegressionsTest::replay_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("path");
    const QDir fuzz(QStringLiteral(VANTELO_FUZZ_FOLDER));
    for (const QString& target :
         {QStringLiteral("amount"), QStringLiteral("feed"), QStringLiteral("history"),
          QStringLiteral("prefs"), QStringLiteral("journal")}) {
        for (const QString& kind : {QStringLiteral("regressions"), QStringLiteral("seeds")}) {
            const QDir folder(fuzz.filePath(kind + QLatin1Char('/') + target));
            for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
                QTest::addRow("%s/%s/%s", qPrintable(kind), qPrintable(target), qPrintable(name))
                    << target << folder.filePath(name);
        }
    }
    // The genuine feeds seed the feed and history targets too.
    const QDir feeds(fixturePath(QStringLiteral("ecb")));
    for (const QString& target : {QStringLiteral("feed"), QStringLiteral("history")}) {
        for (const QString& name : feeds.entryList(QDir::Files, QDir::Name))
            QTest::addRow("seeds/%s/fixtures/%s", qPrintable(target), qPrintable(name))
                << target << feeds.filePath(name);
    }
}

void FuzzRegressionsTest::replay() {
    QFETCH(QString, target);
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray input = file.readAll();

    QString broken;
    if (target == QLatin1String("amount")) {
        broken = checkAmountText(input);
    } else if (target == QLatin1String("feed")) {
        FeedHarness harness;
        broken = harness.check(input);
    } else if (target == QLatin1String("history")) {
        HistoryHarness harness;
        broken = harness.check(input);
    } else if (target == QLatin1String("prefs")) {
        PrefsHarness harness;
        broken = harness.check(input);
    } else {
        JournalHarness harness;
        broken = harness.check(input);
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken));
}

QTEST_MAIN(FuzzRegressionsTest)
#include "tst_FuzzRegressions.moc"
