// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalCsv.h"
#include "JournalSamples.h"
#include "Justificatif.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// `count` entries of every kind the samples have, each with its own
// reference, as a long-kept journal holds them.
QList<JournalEntry> journal(int count) {
    // The entries cycle through the three sample kinds in turn, so entry i copies kinds[i % 3];
    // for example, i = 4 gives a copy of latestRates().
    const QList<JournalEntry> kinds{JournalSamples::ordinary(), JournalSamples::latestRates(),
                                    JournalSamples::saturday()};
    QList<JournalEntry> entries;
    entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        JournalEntry e = kinds[i % kinds.size()];
        // Ids start at 1 and rise with i, so no two entries share an id.
        e.id = i + 1;
        // The index is padded to six digits and the client number is i mod 97; for example, i =
        // 100 gives "FA-2026-000100 client n°3".
        e.reference =
            QStringLiteral("FA-2026-%1 client n°%2").arg(i, 6, 10, QLatin1Char('0')).arg(i % 97);
        entries.append(e);
    }
    return entries;
}

// The feed address handed to every justificatif written below.
const QUrl kFeed(QStringLiteral("https://www.ecb.europa.eu/stats/eurofxref/eurofxref-daily.xml"));

} // namespace

class DocumentsBenchmark : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void exportJournal_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QLocale>("locale");
        // Each count gets one row per locale, so four rows are run in all.
        for (int count : {1000, 100000}) {
            QTest::addRow("%d entries, fr_FR", count)
                << count << QLocale(QLocale::French, QLocale::France);
            QTest::addRow("%d entries, en_US", count)
                << count << QLocale(QLocale::English, QLocale::UnitedStates);
        }
    }
    // The whole file's bytes, as the export writes them.
    void exportJournal() {
        QFETCH(int, count);
        QFETCH(QLocale, locale);
        // The journal is built before QBENCHMARK, so only the CSV write is timed.
        const QList<JournalEntry> entries = journal(count);
        QByteArray csv;
        QBENCHMARK {
            csv = JournalCsv::write(entries, locale);
        }
        // The size comes from the last iteration's output, after timing ends.
        qInfo("%lld bytes", static_cast<long long>(csv.size()));
    }

    void writeJustificatif_data() {
        QTest::addColumn<JournalEntry>("entry");
        QTest::newRow("ordinary, one page") << JournalSamples::ordinary();
        QTest::newRow("reference of 10,000 characters, three pages") << JournalSamples::hostile();
    }
    // Laid out, written as a PDF and saved to a file.
    void writeJustificatif() {
        QFETCH(JournalEntry, entry);
        // The folder and its file are removed when the function returns; every iteration writes to
        // the same path.
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("justificatif.pdf"));
        const QLocale french(QLocale::French, QLocale::France);
        QBENCHMARK {
            if (!Justificatif::write(entry, path, kFeed, french).isEmpty())
                qFatal("the justificatif was not written");
        }
        // The size is read from the file that the last iteration left.
        qInfo("%lld bytes", static_cast<long long>(QFileInfo(path).size()));
    }
};

QTEST_MAIN(DocumentsBenchmark)
#include "bench_documents.moc"
