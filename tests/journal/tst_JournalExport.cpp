// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"
#include "JournalCsv.h"
#include "JournalExport.h"
#include "JournalModel.h"
#include "JournalSamples.h"
#include "JournalStore.h"
#include "TestSupport.h"
#include "TinyDisk.h"

#include <QFile>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

#include <memory>

namespace {

const QLocale kFrench(QLocale::French, QLocale::France);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A journal of `count` entries: the samples over and over, each recorded a
// minute after the one before, with a reference of its own.
struct Journal {
    explicit Journal(int count) {
        db = std::make_unique<Database>(t.env, QStringLiteral("Vantelo"));
        if (!db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
            qFatal("no database");
        store = std::make_unique<JournalStore>(*db);
        const QList<JournalEntry> samples = JournalSamples::all();
        for (int i = 0; i < count; ++i) {
            JournalEntry entry = samples.at(i % samples.size());
            entry.recordedAt = QDateTime(QDate(2026, 7, 1), QTime(8, 0), QTimeZone("Europe/Paris"))
                                   .addSecs(60 * i);
            if (i % samples.size() != 3) // the long one keeps its reference
                entry.reference = QStringLiteral("F-%1").arg(i);
            if (!store->add(entry))
                qFatal("not recorded");
        }
    }
    TestEnvironment t;
    std::unique_ptr<Database> db;
    std::unique_ptr<JournalStore> store;
};

} // namespace

class tst_JournalExport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The file written a few lines at a time is the file made at once, byte
    // for byte, for any search and order, in both languages, across many
    // chunks of lines.
    void sameBytesAsTheWholeFile_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("empty journal") << 0 << QString() << 0 << kFrench;
        QTest::newRow("newest first, fr") << 6 << QString() << 0 << kFrench;
        QTest::newRow("search, by amount, en") << 40 << QStringLiteral("F-1") << 3 << kEnglish;
        QTest::newRow("1,500 entries, many chunks, fr") << 1500 << QString() << 0 << kFrench;
    }
    void sameBytesAsTheWholeFile() {
        QFETCH(int, count);
        QFETCH(QString, text);
        QFETCH(int, sortColumn);
        QFETCH(QLocale, locale);
        Journal journal(count);
        JournalModel model(*journal.store, locale);
        model.setFilter(text, {}, {});
        model.sort(sortColumn, Qt::AscendingOrder);
        const QList<JournalEntry> shown = model.shownEntries();
        QCOMPARE(shown.size(), model.rowCount());
        if (count > 0)
            QVERIFY(!shown.isEmpty());
        const QString path = journal.t.documentsDir.filePath(QStringLiteral("j.csv"));
        QCOMPARE(JournalExport::write(model, path, locale), QString());
        QCOMPARE(contents(path), JournalCsv::write(shown, locale));
    }

    // Entries recorded or deleted since the rows were read: the file holds
    // the rows shown, as the window shows them.
    void theRowsShownWhenTheJournalChanged() {
        Journal journal(6);
        JournalModel model(*journal.store, kFrench);
        QVERIFY(model.reload());
        const QList<qint64> shownIds = *journal.store->ids(model.search());
        JournalEntry later = JournalSamples::ordinary();
        later.recordedAt = QDateTime(QDate(2026, 7, 2), QTime(9, 0), QTimeZone("Europe/Paris"));
        QVERIFY(journal.store->add(later));
        QVERIFY(journal.store->remove(shownIds.at(2)));
        QList<qint64> kept = shownIds;
        kept.removeAt(2);

        const QString path = journal.t.documentsDir.filePath(QStringLiteral("j.csv"));
        QCOMPARE(JournalExport::write(model, path, kFrench), QString());
        QCOMPARE(contents(path), JournalCsv::write(journal.store->entries(kept), kFrench));
    }

    // On a full disk (a small tmpfs, filled): the first export leaves no
    // file, an export over an earlier file leaves it byte for byte; the
    // reason is the disk's, in French.
    void fullDisk_data() {
        QTest::addColumn<bool>("earlier");
        QTest::newRow("first export") << false;
        QTest::newRow("over an earlier export") << true;
    }
    void fullDisk() {
        QFETCH(bool, earlier);
        const QByteArray before = earlier ? QByteArray("\xEF\xBB\xBF"
                                                       "Enregistrée le;Référence\r\n")
                                          : QByteArray();
        const TinyDiskWrite run = writeOnTinyDisk(QStringLiteral(VANTELO_EXPORT_JOURNAL),
                                                  QStringLiteral("j.csv"), before);
        if (!run.skipped.isEmpty())
            QSKIP(qPrintable(run.skipped));
        QVERIFY2(run.exitCode == 1, qPrintable(run.output));
        QCOMPARE(run.said, QStringLiteral("reason: le disque est plein"));
        QCOMPARE(run.earlierKept, earlier);
        const QStringList files = earlier
                                      ? QStringList{QStringLiteral("fill"), QStringLiteral("j.csv")}
                                      : QStringList{QStringLiteral("fill")};
        QCOMPARE(run.files, files);
    }

    // With room, the same export replaces the earlier file.
    void tinyDiskWithRoom() {
        const TinyDiskWrite run = writeOnTinyDisk(QStringLiteral(VANTELO_EXPORT_JOURNAL),
                                                  QStringLiteral("j.csv"), "earlier", {}, false);
        if (!run.skipped.isEmpty())
            QSKIP(qPrintable(run.skipped));
        QVERIFY2(run.exitCode == 0, qPrintable(run.output));
        QVERIFY(!run.earlierKept);
        QCOMPARE(run.files, QStringList{QStringLiteral("j.csv")});
    }
};

QTEST_GUILESS_MAIN(tst_JournalExport)
#include "tst_JournalExport.moc"
