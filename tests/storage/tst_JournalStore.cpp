// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"
#include "FullDiskVfs.h"
#include "JournalStore.h"
#include "Schema.h"
#include "TestSupport.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

#include <algorithm>
#include <memory>

namespace {

// Builds a Database on the test environment and returns null when InitializeDB fails, so each test
// can QVERIFY the pointer before use. Tests that call it twice on one TestEnvironment expect the
// second Database to see the rows the first one wrote.
std::unique_ptr<Database> open(TestEnvironment& t) {
    auto db = std::make_unique<Database>(t.env, QStringLiteral("Vantelo"));
    if (!db->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
        return nullptr;
    return db;
}

// An entry as the recording makes it: 100 € excluding tax at 20 %, in
// dollars at 1.1698 of Friday 30 October 2020, asked for the Saturday.
JournalEntry sample(const QString& reference = QStringLiteral("F-2020-118"),
                    const QDateTime& at = QDateTime(QDate(2026, 7, 6), QTime(18, 0, 5),
                                                    QTimeZone("Europe/Paris"))) {
    // The figures follow from the comment above: 100 net plus 20 % gives 20.00 VAT and 120.00 in
    // all; 100 × 1.1698 gives 116.98 dollars, 116.98 × 0.20 = 23.396 rounds to 23.40, and 116.98 +
    // 23.40 = 140.38.
    JournalEntry entry;
    entry.recordedAt = at;
    entry.reference = reference;
    entry.asked = QDate(2020, 10, 31);
    entry.published = QDate(2020, 10, 30);
    entry.currencyCode = QStringLiteral("USD");
    entry.currencyName = QStringLiteral("Dollar des États-Unis");
    entry.rate = QStringLiteral("1.1698");
    entry.vatRate = QStringLiteral("20");
    entry.typedField = AmountFormulas::EuroNet;
    entry.typedText = QStringLiteral("100");
    entry.figures = {QStringLiteral("100.00"), QStringLiteral("20.00"), QStringLiteral("120.00"),
                     QStringLiteral("116.98"), QStringLiteral("23.40"), QStringLiteral("140.38")};
    // A 64-character digest reads back undamaged, unlike the 3-character one that
    // unreadableRowsAreMarkedDamaged stores.
    entry.publicationDigest = QString(64, QLatin1Char('a'));
    return entry;
}

// Compares every stored field, id included, but neither damaged nor storedTexts, so a damaged row
// can still match field by field.
bool sameEntry(const JournalEntry& a, const JournalEntry& b) {
    return a.id == b.id && a.recordedAt == b.recordedAt && a.reference == b.reference &&
           a.asked == b.asked && a.published == b.published && a.currencyCode == b.currencyCode &&
           a.currencyName == b.currencyName && a.rate == b.rate && a.vatRate == b.vatRate &&
           a.typedField == b.typedField && a.typedText == b.typedText && a.figures == b.figures &&
           a.publicationDigest == b.publicationDigest;
}

// The references of `ids`, in their order.
QStringList references(const JournalStore& store, const QList<qint64>& ids) {
    // Entries for ids that no longer exist are left out, so the list can be shorter than `ids`.
    QStringList found;
    for (const JournalEntry& entry : store.entries(ids))
        found.append(entry.reference);
    return found;
}

// The entries `search` keeps, read in one scan, are those its ids give, in
// the same order.
bool scanAgreesWithIds(const JournalStore& store, const JournalStore::Search& search) {
    // Either call returns no value when the store refuses to read; that counts as disagreement
    // rather than as an empty match.
    const std::optional<QList<JournalEntry>> scanned = store.entries(search);
    const std::optional<QList<qint64>> ids = store.ids(search);
    if (!scanned || !ids)
        return false;
    const QList<JournalEntry> paged = store.entries(*ids);
    // The four-iterator std::equal also fails when the scan and the paged read differ in length.
    return std::equal(scanned->cbegin(), scanned->cend(), paged.cbegin(), paged.cend(), sameEntry);
}

} // namespace

// Each slot ending in _data feeds rows to the slot of the same name without it, which runs once
// per row.
class TestJournalStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void entriesComeBackAsRecorded_data();
    void entriesComeBackAsRecorded();
    void newestFirstAndDeleteRemovesOnlyOne();
    void searchesKeepWhatTheyAsk_data();
    void searchesKeepWhatTheyAsk();
    void sortsNumbersAsNumbers();
    void recordingTimesReadAsWritten_data();
    void recordingTimesReadAsWritten();
    void failedWritesLoseNoEarlierEntry_data();
    void failedWritesLoseNoEarlierEntry();
    void aDiskFullAtTheCommitIsADiskFull();
    void failureCodesNameTheFault_data();
    void failureCodesNameTheFault();
    void aTableOfAnotherLayoutIsNeitherReadNorWritten_data();
    void aTableOfAnotherLayoutIsNeitherReadNorWritten();
    void unreadableRowsAreMarkedDamaged_data();
    void unreadableRowsAreMarkedDamaged();
};

// The rows test quoting, LIKE and escape characters, line breaks, characters outside the basic
// plane, a long text and a text shaped like an injected statement. Each must survive storage
// unchanged.
void TestJournalStore::entriesComeBackAsRecorded_data() {
    QTest::addColumn<QString>("reference");
    QTest::newRow("empty") << QString();
    QTest::newRow("separators and quotes")
        << QStringLiteral("Client; \"Dupont\" & 'fils', 50 % _x_ \\");
    QTest::newRow("newline") << QStringLiteral("ligne 1\nligne 2\r\nfin");
    QTest::newRow("emoji") << QStringLiteral("Facture 🧾 n° 12 — 東京");
    QTest::newRow("10,000 characters") << QString(10000, QChar(u'é'));
    QTest::newRow("SQL") << QStringLiteral("x'); DROP TABLE ConversionJournal; --");
}

// Every field, the reference whatever it holds, comes back unchanged after
// the file has been closed and opened again; latest rates keep no date asked.
void TestJournalStore::entriesComeBackAsRecorded() {
    QFETCH(QString, reference);
    TestEnvironment t;
    JournalEntry recorded = sample(reference);
    // A second entry stands for latest rates: it has no date asked, a currency-side typed field
    // and an empty EuroVat figure, all of which must also read back as they were.
    JournalEntry latest = sample(QStringLiteral("latest"));
    latest.asked = QDate();
    latest.typedField = AmountFormulas::CurrencyVat;
    latest.figures[AmountFormulas::EuroVat] = QString();
    {
        // The inner block destroys the Database and the store, so the reads below go through a
        // freshly opened file.
        std::unique_ptr<Database> db = open(t);
        QVERIFY(db);
        JournalStore store(*db);
        QVERIFY(store.add(recorded));
        QVERIFY(store.add(latest));
        // add sets the id on the entry it is given, and ids grow with each recording.
        QVERIFY(recorded.id > 0);
        QVERIFY(latest.id > recorded.id);
    }
    std::unique_ptr<Database> db = open(t);
    QVERIFY(db);
    JournalStore store(*db);
    QCOMPARE(store.count(), 2);
    const std::optional<JournalEntry> read = store.entry(recorded.id);
    QVERIFY(read);
    QVERIFY(sameEntry(*read, recorded));
    QCOMPARE(read->reference.size(), reference.size());
    // The entry with a date asked reports the day rule applied, and the latest-rates entry does
    // not.
    QVERIFY(read->dayRuleApplied());
    const std::optional<JournalEntry> readLatest = store.entry(latest.id);
    QVERIFY(readLatest);
    QVERIFY(sameEntry(*readLatest, latest));
    QVERIFY(!readLatest->asked.isValid());
    QVERIFY(!readLatest->dayRuleApplied());
    // An id past the last one recorded gives no entry, not an empty one.
    QVERIFY(!store.entry(latest.id + 1));
}

void TestJournalStore::newestFirstAndDeleteRemovesOnlyOne() {
    TestEnvironment t;
    std::unique_ptr<Database> db = open(t);
    QVERIFY(db);
    JournalStore store(*db);
    QList<qint64> ids;
    for (const char* reference : {"A", "B", "C"}) {
        JournalEntry entry = sample(QString::fromLatin1(reference));
        QVERIFY(store.add(entry));
        ids.append(entry.id);
    }
    // A default Search lists ids newest first: C, B, A.
    QCOMPARE(store.ids({}), (QList<qint64>{ids[2], ids[1], ids[0]}));
    QVERIFY(store.remove(ids[1]));
    QCOMPARE(store.ids({}), (QList<qint64>{ids[2], ids[0]}));
    // A page asked in any order comes in that order, without the deleted one.
    QCOMPARE(references(store, {ids[0], ids[1], ids[2]}), (QStringList{"A", "C"}));
    // Deleting what is gone changes nothing.
    QVERIFY(store.remove(ids[1]));
    // The second remove still reports success but takes nothing more away.
    QCOMPARE(store.count(), 2);
}

// Four entries, one per day from 3 to 6 July 2026. Each row gives the search text, the day bounds
// and the references that must be kept.
void TestJournalStore::searchesKeepWhatTheyAsk_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("kept");
    const QDate none;
    QTest::newRow("everything") << QString() << none << none
                                << QStringList{"Dupont 50%", "dupont_2", "Martin", "Zoé"};
    QTest::newRow("reference, case ignored")
        << "DUPONT" << none << none << QStringList{"Dupont 50%", "dupont_2"};
    QTest::newRow("a percent sign is a percent sign")
        << "50%" << none << none << QStringList{"Dupont 50%"};
    // Only "dupont_2" holds a literal "t_". As a LIKE wildcard the underscore would also match the
    // "t " in "Dupont 50%".
    QTest::newRow("an underscore is an underscore")
        << "t_" << none << none << QStringList{"dupont_2"};
    QTest::newRow("currency code") << "jpy" << none << none << QStringList{"Martin"};
    QTest::newRow("currency name") << "yen" << none << none << QStringList{"Martin"};
    // The sample's CurrencyNet is 116.98, so a comma typed as a decimal sign must still find it.
    // Martin is left out because its CurrencyNet becomes 12345.00.
    QTest::newRow("figure with a comma")
        << "116,98" << none << none << QStringList{"Dupont 50%", "dupont_2", "Zoé"};
    QTest::newRow("from a day") << QString() << QDate(2026, 7, 5) << none
                                << QStringList{"Martin", "Zoé"};
    // Each entry is recorded at 23:59, so an inclusive "to" day must cover the whole day, not stop
    // at its midnight.
    QTest::newRow("up to a day, bound included") << QString() << none << QDate(2026, 7, 5)
                                                 << QStringList{"Dupont 50%", "dupont_2", "Martin"};
    QTest::newRow("one day") << QString() << QDate(2026, 7, 5) << QDate(2026, 7, 5)
                             << QStringList{"Martin"};
    QTest::newRow("text and days")
        << "dupont" << QDate(2026, 7, 4) << QDate(2026, 7, 4) << QStringList{"dupont_2"};
    QTest::newRow("nothing") << "absent" << none << none << QStringList{};
}

// Kept in the order of recording, the newest first.
void TestJournalStore::searchesKeepWhatTheyAsk() {
    // The four entries are added oldest first by walking the table backwards, so ids grow with the
    // day.
    QFETCH(QString, text);
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, kept);
    TestEnvironment t;
    std::unique_ptr<Database> db = open(t);
    QVERIFY(db);
    JournalStore store(*db);
    const QTimeZone paris("Europe/Paris");
    const struct {
        const char* reference;
        QDate day;
    } rows[] = {{"Zoé", {2026, 7, 6}},
                {"Martin", {2026, 7, 5}},
                {"dupont_2", {2026, 7, 4}},
                {"Dupont 50%", {2026, 7, 3}}};
    for (auto it = std::rbegin(rows); it != std::rend(rows); ++it) {
        JournalEntry entry =
            sample(QString::fromUtf8(it->reference), QDateTime(it->day, QTime(23, 59), paris));
        // Only Martin gets a yen currency and another CurrencyNet, so the code, name and figure
        // searches each single it out or leave it out.
        if (entry.reference == QLatin1String("Martin")) {
            entry.currencyCode = QStringLiteral("JPY");
            entry.currencyName = QStringLiteral("Yen japonais");
            entry.figures[AmountFormulas::CurrencyNet] = QStringLiteral("12345.00");
        }
        QVERIFY(store.add(entry));
    }
    JournalStore::Search search;
    search.text = text;
    search.from = from;
    search.to = to;
    const std::optional<QList<qint64>> ids = store.ids(search);
    QVERIFY(ids);
    // Both lists are sorted before comparing, so only membership is compared there; order is
    // checked separately on the ids.
    kept.sort();
    QStringList found = references(store, *ids);
    QCOMPARE(found.size(), kept.size());
    // Read backwards the ids are ascending, so the search returns them in descending order, newest
    // first.
    QVERIFY(std::is_sorted(ids->rbegin(), ids->rend()));
    found.sort();
    QCOMPARE(found, kept);
    QVERIFY(scanAgreesWithIds(store, search));
}

// Amounts and rates sort by their value, not their text; equal keys keep the
// newest first.
void TestJournalStore::sortsNumbersAsNumbers() {
    TestEnvironment t;
    std::unique_ptr<Database> db = open(t);
    QVERIFY(db);
    JournalStore store(*db);
    // As text, "100.00" < "25.00" < "9.50"; by value the order is 9.50, 25.00, 100.00, 100.00. b
    // and d tie, and d is newer.
    const char* amounts[][2] = {{"a", "9.50"}, {"b", "100.00"}, {"c", "25.00"}, {"d", "100.00"}};
    for (const auto& [reference, amount] : amounts) {
        JournalEntry entry = sample(QString::fromLatin1(reference));
        entry.figures[AmountFormulas::EuroTotal] = QString::fromLatin1(amount);
        entry.rate = QString::fromLatin1(amount);
        // Rate takes the same values as EuroTotal, so sorting by rate must give the same order.
        QVERIFY(store.add(entry));
    }
    JournalStore::Search search;
    search.key = JournalStore::SortKey::EuroTotal;
    search.ascending = true;
    // Ascending by value gives a, c, then the tie with the newer d ahead of b.
    QCOMPARE(references(store, *store.ids(search)), (QStringList{"a", "c", "d", "b"}));
    search.ascending = false;
    // Descending reverses the values but keeps d ahead of b, since ties stay newest first in both
    // directions.
    QCOMPARE(references(store, *store.ids(search)), (QStringList{"d", "b", "c", "a"}));
    search.key = JournalStore::SortKey::Rate;
    QCOMPARE(references(store, *store.ids(search)), (QStringList{"d", "b", "c", "a"}));
    search.key = JournalStore::SortKey::Reference;
    search.ascending = true;
    QCOMPARE(references(store, *store.ids(search)), (QStringList{"a", "b", "c", "d"}));
    // Every sort key in both directions must give the same rows through the scan as through ids.
    for (const auto key : {JournalStore::SortKey::EuroTotal, JournalStore::SortKey::Rate,
                           JournalStore::SortKey::Reference, JournalStore::SortKey::RecordedAt}) {
        search.key = key;
        for (const bool ascending : {true, false}) {
            search.ascending = ascending;
            QVERIFY(scanAgreesWithIds(store, search));
        }
    }
}

// The rows mix ISO texts Qt reads, with or without an offset and with milliseconds, and texts it
// rejects: impossible days, hour 24, malformed offsets and other formats.
void TestJournalStore::recordingTimesReadAsWritten_data() {
    QTest::addColumn<QString>("stored");
    QTest::newRow("Paris, summer") << "2026-07-06T18:00:05+02:00";
    QTest::newRow("behind UTC, half hours") << "2026-01-31T23:59:59-03:30";
    QTest::newRow("UTC") << "2026-07-06T16:00:05Z";
    QTest::newRow("no offset: local time") << "2026-07-06T18:00:05";
    QTest::newRow("milliseconds") << "2026-07-06T18:00:05.250+02:00";
    QTest::newRow("no such day") << "2026-02-30T10:00:00Z";
    QTest::newRow("hour 24") << "2026-07-06T24:00:00Z";
    QTest::newRow("an offset cut short") << "2026-07-06T18:00:05+02";
    QTest::newRow("an offset without its colon") << "2026-07-06T18:00:05+0200";
    QTest::newRow("a year that is not digits") << "20x6-07-06T18:00:05Z";
    QTest::newRow("not a time") << "06/07/2026 18:00";
    QTest::newRow("empty") << "";
}

// The time of recording is read as QDateTime's ISO reader reads it: the same
// instant and the same offset, or nothing.
void TestJournalStore::recordingTimesReadAsWritten() {
    QFETCH(QString, stored);
    TestEnvironment t;
    std::unique_ptr<Database> db = open(t);
    QVERIFY(db);
    JournalStore store(*db);
    JournalEntry entry = sample();
    QVERIFY(store.add(entry));
    // The time is written straight into the table, bypassing add, so the store has to read
    // whatever text is there.
    QSqlQuery update(db->db());
    update.prepare(QStringLiteral("UPDATE ConversionJournal SET RecordedAt = ? WHERE Id = ?"));
    update.addBindValue(stored);
    update.addBindValue(entry.id);
    QVERIFY(update.exec());
    // Qt's own ISO reading is the reference; the store must match its validity, its instant and
    // its offset.
    const QDateTime expected = QDateTime::fromString(stored, Qt::ISODate);
    // Both reading paths are checked: a single entry by id and the scan over a default Search,
    // which holds only this entry.
    for (const QDateTime& read : {store.entry(entry.id)->recordedAt,
                                  store.entries(JournalStore::Search{})->first().recordedAt}) {
        QCOMPARE(read.isValid(), expected.isValid());
        if (!expected.isValid())
            continue;
        QCOMPARE(read, expected);
        // Equal QDateTimes can differ in offset, so the offset and the wall-clock date and time
        // are compared as well.
        QCOMPARE(read.offsetFromUtc(), expected.offsetFromUtc());
        QCOMPARE(read.date(), expected.date());
        QCOMPARE(read.time(), expected.time());
    }
}

// The same refusal is provoked by two causes: a connection reopened read-only, and a file capped
// at its current size.
void TestJournalStore::failedWritesLoseNoEarlierEntry_data() {
    QTest::addColumn<bool>("full");
    QTest::newRow("read-only file") << false;
    QTest::newRow("full disk") << true;
}

// A write the database refuses says why, stores nothing, and keeps every
// entry stored before it, also after the file is opened again.
void TestJournalStore::failedWritesLoseNoEarlierEntry() {
    QFETCH(bool, full);
    TestEnvironment t;
    JournalEntry kept = sample(QStringLiteral("kept"));
    {
        std::unique_ptr<Database> db = open(t);
        QVERIFY(db);
        JournalStore store(*db);
        QVERIFY(store.add(kept));
        QSqlDatabase& sql = db->db();
        QSqlQuery query(sql);
        if (full) {
            // Capping max_page_count at the present page count makes any write that needs a new
            // page fail for lack of space.
            QVERIFY(query.exec(QStringLiteral("PRAGMA page_count")) && query.next());
            const qint64 pages = query.value(0).toLongLong();
            QVERIFY(query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
        } else {
            // The file became read-only while the program ran.
            sql.close();
            // The connection is reopened with the SQLite driver's read-only option, so every write
            // is refused.
            sql.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
            QVERIFY(sql.open());
        }
        // Large enough to need pages of its own.
        JournalEntry refused = sample(QString(20000, QLatin1Char('x')));
        // The written result must name the cause rather than a generic failure.
        const JournalStore::Written written = store.add(refused);
        QCOMPARE(written.result, full ? JournalStore::Written::Result::DiskFull
                                      : JournalStore::Written::Result::ReadOnly);
        // A refused entry keeps id 0, since add only sets the id after a successful write.
        QCOMPARE(refused.id, 0);
        if (!full)
            QCOMPARE(store.remove(kept.id).result, JournalStore::Written::Result::ReadOnly);
        QCOMPARE(store.count(), 1);
    }
    std::unique_ptr<Database> db = open(t);
    QVERIFY(db);
    JournalStore store(*db);
    // After reopening, only the entry written before the failure exists, and it is unchanged.
    QCOMPARE(store.count(), 1);
    QVERIFY(sameEntry(*store.entry(kept.id), kept));
}

// In the write-ahead log a transaction's pages are written at its COMMIT:
// a disk that fills up then is a full disk, not another failure.
void TestJournalStore::aDiskFullAtTheCommitIsADiskFull() {
    TestEnvironment t;
    // A FullDiskVfs named disk is set up before the database is opened. setFull toggles the full
    // state the test then expects add to run into.
    FullDiskVfs disk;
    std::unique_ptr<Database> db = open(t);
    QVERIFY(db);
    JournalStore store(*db);
    JournalEntry kept = sample(QStringLiteral("kept"));
    QVERIFY(store.add(kept));
    disk.setFull(true);
    JournalEntry refused = sample(QStringLiteral("refused"));
    const JournalStore::Written written = store.add(refused);
    // A failure that surfaces at commit must still be classed as DiskFull.
    QCOMPARE(written.result, JournalStore::Written::Result::DiskFull);
    QCOMPARE(refused.id, 0);
    disk.setFull(false);
    // No transaction is left open: the next one is written.
    JournalEntry later = sample(QStringLiteral("later"));
    // This add succeeds only if the failed add left no transaction open.
    QVERIFY(store.add(later));
    // The listing holds later and kept, newest first, and nothing of the refused entry.
    QCOMPARE(references(store, *store.ids({})), (QStringList{"later", "kept"}));
}

// Codes are given as the text QSqlError carries as its native code. 1032 is 8 + 4 × 256, so its
// low byte is SQLITE_READONLY's 8. 3338 and 778 share the low byte 10, an I/O error, yet only 3338
// is expected as DiskFull, so the whole extended code has to be read.
void TestJournalStore::failureCodesNameTheFault_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("result");
    using Result = JournalStore::Written::Result;
    QTest::newRow("SQLITE_FULL") << "13" << int(Result::DiskFull);
    QTest::newRow("SQLITE_IOERR_NOSPC (extended)") << "3338" << int(Result::DiskFull);
    QTest::newRow("SQLITE_READONLY") << "8" << int(Result::ReadOnly);
    QTest::newRow("SQLITE_READONLY_DBMOVED (extended)") << "1032" << int(Result::ReadOnly);
    QTest::newRow("SQLITE_IOERR_WRITE") << "778" << int(Result::Failed);
    QTest::newRow("SQLITE_CONSTRAINT_NOTNULL") << "1299" << int(Result::Failed);
    // An error without a code falls back to Failed.
    QTest::newRow("no code") << "" << int(Result::Failed);
}

void TestJournalStore::failureCodesNameTheFault() {
    QFETCH(QString, code);
    QFETCH(int, result);
    // The code is passed as the fourth constructor argument, QSqlError's native error code, which
    // failure reads without any database.
    const QSqlError error(QStringLiteral("driver"), QStringLiteral("database"),
                          QSqlError::StatementError, code);
    QCOMPARE(int(JournalStore::failure(error).result), result);
}

void TestJournalStore::aTableOfAnotherLayoutIsNeitherReadNorWritten_data() {
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("problem"); // a word the message must hold; "" when usable
    // The full column list is the layout the other rows of this table modify.
    const QString all = QStringLiteral(
        "Id integer NOT NULL PRIMARY KEY,RecordedAt text NOT NULL,Reference text NOT NULL,"
        "Asked text NOT NULL,Published text NOT NULL,CurrencyCode text NOT NULL,"
        "CurrencyName text NOT NULL,Rate text NOT NULL,VatRate text NOT NULL,"
        "TypedField integer NOT NULL,TypedText text NOT NULL,EuroNet text NOT NULL,"
        "EuroVat text NOT NULL,EuroTotal text NOT NULL,CurrencyNet text NOT NULL,"
        "CurrencyVat text NOT NULL,CurrencyTotal text NOT NULL,PublicationDigest text NOT NULL");
    QTest::newRow("as this version makes it") << all << "";
    QTest::newRow("a later column with a default")
        << all + QStringLiteral(",Note text NOT NULL DEFAULT ''") << "";
    QTest::newRow("a later column that may be empty") << all + QStringLiteral(",Note text") << "";
    // When several columns are missing, the message names them separated by a comma and a space.
    QTest::newRow("columns missing") << QString(all)
                                            .remove(QStringLiteral(",Rate text NOT NULL"))
                                            .remove(QStringLiteral(",VatRate text NOT NULL"))
                                     << "Rate, VatRate";
    QTest::newRow("figures kept as numbers")
        << QString(all).replace(QStringLiteral("EuroNet text"), QStringLiteral("EuroNet real"))
        << "EuroNet";
    // A NOT NULL column without a default would make every insert fail, so that table is refused.
    QTest::newRow("a later column that demands a value")
        << all + QStringLiteral(",Signature blob NOT NULL") << "Signature";
    // A foreign table lacks every expected column; the check is that RecordedAt is named.
    QTest::newRow("another table altogether") << "Id integer PRIMARY KEY, Montant real"
                                              << "RecordedAt";
}

// The table is checked when the file opens: one of another layout is told
// then in French, and no entry is read, recorded or deleted through it;
// columns a later version adds are accepted when a row can be added without
// them.
void TestJournalStore::aTableOfAnotherLayoutIsNeitherReadNorWritten() {
    QFETCH(QString, columns);
    QFETCH(QString, problem);
    TestEnvironment t;
    {
        std::unique_ptr<Database> db = open(t);
        QVERIFY(db);
        QSqlQuery query(db->db());
        // The table is replaced in a first session, and the block closes it before the real test
        // opens the file.
        QVERIFY(query.exec(QStringLiteral("DROP TABLE ConversionJournal")));
        QVERIFY(query.exec(QStringLiteral("CREATE TABLE ConversionJournal (%1)").arg(columns)));
    }
    // Dialogs from the first opening are cleared, so only the messages of the reopening are
    // counted.
    t.dialogs->clear();
    std::unique_ptr<Database> db = open(t);
    QVERIFY(db); // the calculator and the rates work
    JournalStore store(*db);
    JournalEntry entry = sample();
    // A usable layout shows no dialog, leaves unusable() empty and round-trips an entry.
    if (problem.isEmpty()) {
        QCOMPARE(t.dialogs->messages(), QStringList());
        QVERIFY(store.unusable().isEmpty());
        QVERIFY(store.add(entry));
        QVERIFY(sameEntry(*store.entry(entry.id), entry));
        return;
    }
    // Exactly one dialog is shown for the unusable table.
    QCOMPARE(t.dialogs->shown.size(), 1);
    const QString message = t.dialogs->shown.first().message;
    QVERIFY2(message.startsWith(QStringLiteral("Le journal des conversions de la base de données")),
             qPrintable(message));
    QVERIFY2(message.contains(problem), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("La calculatrice et les taux de change fonctionnent")),
             qPrintable(message));
    QVERIFY(store.unusable().contains(problem));
    // Every write returns Unusable with the same reason unusable() gives, so callers can show it.
    const JournalStore::Written written = store.add(entry);
    QCOMPARE(written.result, JournalStore::Written::Result::Unusable);
    QCOMPARE(written.reason, store.unusable());
    QCOMPARE(store.remove(1).result, JournalStore::Written::Result::Unusable);
    // Reads give no value rather than an empty list, and count gives -1, so an unusable table is
    // not mistaken for an empty one.
    QVERIFY(!store.ids({}));
    QVERIFY(!store.entries(JournalStore::Search{}));
    QCOMPARE(store.count(), -1);
    QSqlQuery rows(db->db());
    // Counting rows directly shows that nothing was inserted despite the add attempt.
    QVERIFY(rows.exec(QStringLiteral("SELECT count(*) FROM ConversionJournal")) && rows.next());
    QCOMPARE(rows.value(0).toInt(), 0);
}

// Each row stores one value into one column of an entry written by add. damaged tells whether the
// store must then flag the row.
void TestJournalStore::unreadableRowsAreMarkedDamaged_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("damaged");
    QTest::newRow("a figure that is a word") << "EuroNet" << QVariant("abc") << true;
    QTest::newRow("a figure with a comma") << "CurrencyTotal" << QVariant("140,38") << true;
    QTest::newRow("a figure with an exponent") << "EuroVat" << QVariant("2e1") << true;
    // An empty figure is accepted because latest-rates entries store EuroVat empty, as
    // entriesComeBackAsRecorded shows.
    QTest::newRow("a figure without value") << "EuroVat" << QVariant("") << false;
    QTest::newRow("a rate left empty") << "Rate" << QVariant("") << true;
    QTest::newRow("a VAT rate that is a word") << "VatRate" << QVariant("vingt") << true;
    QTest::newRow("a typed text with spaces") << "TypedText" << QVariant(" 100") << true;
    QTest::newRow("an impossible date asked") << "Asked" << QVariant("2020-02-30") << true;
    QTest::newRow("latest rates: no date asked") << "Asked" << QVariant("") << false;
    QTest::newRow("no publication") << "Published" << QVariant("") << true;
    QTest::newRow("a date with a time") << "Published" << QVariant("2020-10-30T00:00") << true;
    QTest::newRow("no time of recording") << "RecordedAt" << QVariant("hier") << true;
    QTest::newRow("an unknown typed field") << "TypedField" << QVariant(9) << true;
    QTest::newRow("a typed field that is a word") << "TypedField" << QVariant("net") << true;
    QTest::newRow("a currency code in lower case") << "CurrencyCode" << QVariant("usd") << true;
    QTest::newRow("a digest cut short") << "PublicationDigest" << QVariant("abc") << true;
    // Any text is a valid reference, including one that starts like a spreadsheet formula.
    QTest::newRow("a reference like a formula") << "Reference" << QVariant("=1+1") << false;
    // A real stored in place of text is still read without damage.
    QTest::newRow("a number stored as a number") << "Rate" << QVariant(1.5) << false;
}

// A row that is not what a recording writes is marked damaged and keeps the
// texts it holds, verbatim; the others are read as before.
void TestJournalStore::unreadableRowsAreMarkedDamaged() {
    QFETCH(QString, column);
    QFETCH(QVariant, stored);
    QFETCH(bool, damaged);
    TestEnvironment t;
    std::unique_ptr<Database> db = open(t);
    QVERIFY(db);
    JournalStore store(*db);
    JournalEntry entry = sample();
    JournalEntry neighbour = sample(QStringLiteral("neighbour"));
    QVERIFY(store.add(entry));
    QVERIFY(store.add(neighbour));
    // The value is written directly, so the reader sees what no recording would write.
    QSqlQuery update(db->db());
    QVERIFY(update.prepare(
        QStringLiteral("UPDATE ConversionJournal SET %1 = ? WHERE Id = ?").arg(column)));
    update.addBindValue(stored);
    update.addBindValue(entry.id);
    QVERIFY2(update.exec(), qPrintable(update.lastError().text()));

    // The scan lists newest first and this entry was added before its neighbour, so it is the last
    // one scanned.
    for (const JournalEntry& read :
         {*store.entry(entry.id), store.entries(JournalStore::Search{})->last()}) {
        QCOMPARE(read.id, entry.id);
        QCOMPARE(read.damaged, damaged);
        if (!damaged) {
            // Stored texts are kept only for damaged rows.
            QVERIFY(read.storedTexts.isEmpty());
            continue;
        }
        // A damaged row keeps one text per stored column. The names list them in the order the
        // stored() index follows, without Id.
        QCOMPARE(read.storedTexts.size(), int(JournalEntry::kStoredColumns));
        const QStringList names{"RecordedAt",       "Reference",    "Asked",       "Published",
                                "CurrencyCode",     "CurrencyName", "Rate",        "VatRate",
                                "TypedField",       "TypedText",    "EuroNet",     "EuroVat",
                                "EuroTotal",        "CurrencyNet",  "CurrencyVat", "CurrencyTotal",
                                "PublicationDigest"};
        // The changed column reads back as its raw text, so a real 1.5 would come back as "1.5".
        QCOMPARE(read.stored(int(names.indexOf(column))), stored.toString());
        QCOMPARE(read.stored(JournalEntry::StoredReference), entry.reference);
        // The figures start at StoredFirstFigure and follow the AmountFormulas order, so
        // CurrencyNet sits at that offset. It holds the stored text if it was the changed column,
        // otherwise the original figure.
        QCOMPARE(
            read.stored(int(JournalEntry::StoredFirstFigure) + int(AmountFormulas::CurrencyNet)),
            column == QLatin1String("CurrencyNet") ? stored.toString()
                                                   : entry.figures[AmountFormulas::CurrencyNet]);
    }
    // Damage is judged row by row, so the neighbour stays readable.
    QVERIFY(!store.entry(neighbour.id)->damaged);
}

// QTEST_MAIN generates main, which runs every private slot of TestJournalStore in order.
QTEST_MAIN(TestJournalStore)
#include "tst_JournalStore.moc"
