// SPDX-License-Identifier: GPL-3.0-or-later
#include "Database.h"
#include "FeedServer.h"
#include "RatesRun.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <unistd.h>

namespace {

enum class Fault {
    ReadOnlyFile,
    ReadOnlyFolder,
    FullDisk,
    ExclusiveLock,
    WriterElsewhere,
};

bool needsFileModes(Fault fault) {
    return fault == Fault::ReadOnlyFile || fault == Fault::ReadOnlyFolder;
}

// The genuine currencies at other rates, and many more without a name: a
// feed that needs more room than the one it replaces.
QByteArray largerFeed() {
    QList<QPair<QByteArray, QByteArray>> rows;
    for (const QByteArray code : {"USD", "JPY", "CZK", "DKK", "GBP", "HUF", "PLN", "RON", "SEK"})
        rows.append({code, "2.5"});
    for (const char first : {'X', 'Y'}) {
        for (char second = 'A'; second <= 'Z'; ++second) {
            for (char third = 'A'; third <= 'Z'; ++third)
                rows.append({QByteArray(1, first) + second + third, "1.5"});
        }
    }
    return feed("2026-07-06", rows);
}

QByteArray fileContent(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool setMode(const QString& path, QFile::Permissions permissions) {
    return QFile::setPermissions(path, permissions);
}

const QFile::Permissions kReadOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
const QFile::Permissions kReadOnlyFolder =
    kReadOnly | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;

// Another program's connection to the same file.
class OtherConnection {
public:
    explicit OtherConnection(const QString& path) {
        mDb = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        mDb.setDatabaseName(path);
        mDb.open();
    }
    ~OtherConnection() {
        mDb.close();
        mDb = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    bool exec(const QString& statement) {
        QSqlQuery query(mDb);
        return query.exec(statement);
    }

private:
    QSqlDatabase mDb;
};

QString prefValue(RatesRun& run, const QString& key) {
    return run.prefs->GetPrefString(key, QStringLiteral("(absent)"));
}

} // namespace

Q_DECLARE_METATYPE(Fault)

// The database fails under the program: it cannot be written, it is full, or
// another program holds it. The user is told by the database error dialog,
// with SQLite's own words beneath; the rates and the preferences stored
// before stay whole.
class DatabaseFaultsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void failedWritesKeepWhatIsStored_data();
    void failedWritesKeepWhatIsStored();
    void aReadOnlyFolderAtFirstStartIsReported();
    void aDatabaseThatCannotBeWrittenIsReadOnly_data();
    void aDatabaseThatCannotBeWrittenIsReadOnly();

private:
    void runAgainAsNobody();
};

// Root writes whatever the file modes say: as root, a test of read-only
// files runs again as the unprivileged user "nobody", who does not.
void DatabaseFaultsTest::runAgainAsNobody() {
    const QString self = QCoreApplication::applicationFilePath();
    const QStringList asNobody = {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                                  QStringLiteral("--clear-groups")};
    QProcess probe;
    probe.start(QStringLiteral("setpriv"),
                asNobody + QStringList{QStringLiteral("test"), QStringLiteral("-x"), self});
    if (!probe.waitForFinished() || probe.exitStatus() != QProcess::NormalExit ||
        probe.exitCode() != 0)
        QSKIP("running as root, and the user nobody cannot run this test");
    QString row = QString::fromLatin1(QTest::currentTestFunction());
    if (QTest::currentDataTag())
        row += QLatin1Char(':') + QString::fromUtf8(QTest::currentDataTag());
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QStringLiteral("setpriv"), asNobody + QStringList{self, row});
    const bool finished = child.waitForFinished(120000);
    const QByteArray output = child.readAll();
    QVERIFY2(finished, output.constData());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             output.constData());
}

void DatabaseFaultsTest::failedWritesKeepWhatIsStored_data() {
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("refreshMessage");
    QTest::addColumn<QString>("cause"); // in SQLite's words, beneath each message

    const QString deleting =
        QStringLiteral("Erreur lors de l'effacement des données de la table TauxBCE.");
    QTest::newRow("full disk") << Fault::FullDisk
                               << QStringLiteral("Error when inserting a new record : ") << "full";
    // Through the write-ahead log, readers go on while another program holds
    // the write lock: the refresh stops at its first write.
    QTest::newRow("exclusive lock held elsewhere") << Fault::ExclusiveLock << deleting << "locked";
    QTest::newRow("another program writing") << Fault::WriterElsewhere << deleting << "locked";
}

void DatabaseFaultsTest::failedWritesKeepWhatIsStored() {
    QFETCH(Fault, fault);
    QFETCH(QString, refreshMessage);
    QFETCH(QString, cause);
    if (needsFileModes(fault) && ::geteuid() == 0) {
        runAgainAsNobody();
        return;
    }

    TestEnvironment test;
    const QString path = test.databasePath();
    const QString folder = QFileInfo(path).path();
    QList<QPair<QString, QString>> rates;
    {
        RatesRun run(test);
        run.refresh->ReadFeed(genuineFeed());
        run.currencyBox->setCurrentIndex(3);
        run.close();
        rates = run.storedRates();
    }
    QCOMPARE(rates.size(), 29);
    const QByteArray bytes = fileContent(path);
    if (fault == Fault::ReadOnlyFile)
        QVERIFY(setMode(path, kReadOnly));
    if (fault == Fault::ReadOnlyFolder)
        QVERIFY(setMode(folder, kReadOnlyFolder));
    auto restore = qScopeGuard([&] {
        setMode(folder, kReadOnlyFolder | QFile::WriteOwner);
        setMode(path, kReadOnly | QFile::WriteOwner);
    });
    std::unique_ptr<OtherConnection> other;

    {
        RatesRun run(test); // opening works as before
        QVERIFY(run.openingDialogs.isEmpty());
        QVERIFY(run.menu->SortCurrencyList());
        QCOMPARE(run.currencyBox->count(), 29);
        run.menu->CurrencyPupMnu_ApplyStoredIndex();
        // Waiting out another program's lock would take the usual 5 seconds.
        QSqlQuery(run.db->db()).exec(QStringLiteral("PRAGMA busy_timeout = 100"));
        switch (fault) {
        case Fault::FullDisk: {
            QSqlQuery pages(run.db->db());
            QVERIFY(pages.exec(QStringLiteral("PRAGMA page_count")) && pages.next());
            QVERIFY(pages.exec(
                QStringLiteral("PRAGMA max_page_count = %1").arg(pages.value(0).toLongLong())));
            break;
        }
        case Fault::ExclusiveLock:
            other = std::make_unique<OtherConnection>(path);
            QVERIFY(other->exec(QStringLiteral("BEGIN EXCLUSIVE")));
            break;
        case Fault::WriterElsewhere:
            other = std::make_unique<OtherConnection>(path);
            QVERIFY(other->exec(QStringLiteral("BEGIN IMMEDIATE")));
            QVERIFY(other->exec(QStringLiteral("INSERT INTO VanteloPrefs (PName, PValues) "
                                               "VALUES ('Other', 'program')")));
            break;
        default:
            break;
        }
        const Shown before = shown(run);

        run.refresh->ReadFeed(largerFeed());

        QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::DatabaseFailed);
        QVERIFY(!test.dialogs->shown.isEmpty());
        const DialogRequest refresh = test.dialogs->shown.last();
        QCOMPARE(refresh.title, QStringLiteral("Erreur lors d'accès à la base de données"));
        QCOMPARE(refresh.message, refreshMessage);
        QVERIFY2(refresh.explanation.contains(cause, Qt::CaseInsensitive),
                 qPrintable(refresh.explanation));
        QCOMPARE(refresh.icon, DialogRequest::Icon::Caution);
        QCOMPARE(shown(run), before);

        // At close, the new choices cannot be written either; the report says so.
        test.dialogs->clear();
        run.currencyBox->setCurrentIndex(7);
        for (int i = 0; i < 200; ++i)
            run.prefs->SetPrefString(QStringLiteral("Extra %1").arg(i), QString(200, u'é'));
        run.close();
        QCOMPARE(test.dialogs->messages(),
                 QStringList{
                     QStringLiteral("Erreur lors de la lecture de la table des préférences : ")});
        QVERIFY2(test.dialogs->shown.last().explanation.contains(cause, Qt::CaseInsensitive),
                 qPrintable(test.dialogs->shown.last().explanation));
        // Quitting with Shift held: where nothing can be written, erasing
        // fails too, and says so to its caller. (A full disk still lets
        // rows go.)
        if (fault != Fault::FullDisk)
            QVERIFY(!run.prefs->DeleteAllPref());
    }

    // Once the fault is gone, everything stored before is there, whole.
    other.reset();
    restore.dismiss();
    setMode(folder, kReadOnlyFolder | QFile::WriteOwner);
    setMode(path, kReadOnly | QFile::WriteOwner);
    if (needsFileModes(fault))
        QCOMPARE(fileContent(path), bytes);
    test.dialogs->clear();
    RatesRun next(test);
    QVERIFY(next.openingDialogs.isEmpty());
    QCOMPARE(next.storedRates(), rates);
    QCOMPARE(prefValue(next, QStringLiteral("CurrencyPupMnu")), QStringLiteral("3"));
    QCOMPARE(prefValue(next, QStringLiteral("DateOfLastRateChange")), QStringLiteral("2026-07-06"));
    QCOMPARE(prefValue(next, QStringLiteral("Extra 0")), QStringLiteral("(absent)"));
    QCOMPARE(prefValue(next, QStringLiteral("Other")), QStringLiteral("(absent)"));
    QSqlQuery check(next.db->db());
    QVERIFY(check.exec(QStringLiteral("PRAGMA integrity_check")) && check.next());
    QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
}

// Nothing can be made in the program's folder: the user is told, and the
// program stops before anything else.
void DatabaseFaultsTest::aReadOnlyFolderAtFirstStartIsReported() {
    if (::geteuid() == 0) {
        runAgainAsNobody();
        return;
    }
    TestEnvironment test;
    const QString folder = QFileInfo(test.databasePath()).path();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(setMode(folder, kReadOnlyFolder));
    auto restore = qScopeGuard([&] { setMode(folder, kReadOnlyFolder | QFile::WriteOwner); });

    Database db(test.env, QStringLiteral("Vantelo"));
    QVERIFY(!db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")));

    QCOMPARE(test.dialogs->messages(),
             (QStringList{QStringLiteral("The database file is missing."),
                          QStringLiteral("The database can't be created : ")}));
    QVERIFY(!test.dialogs->shown.last().explanation.isEmpty());
    QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

void DatabaseFaultsTest::aDatabaseThatCannotBeWrittenIsReadOnly_data() {
    QTest::addColumn<Fault>("fault");
    QTest::newRow("read-only file") << Fault::ReadOnlyFile;
    // The database keeps its write-ahead log beside it, which cannot be made.
    QTest::newRow("read-only folder") << Fault::ReadOnlyFolder;
}

// A database the user may not write, because of its file or its folder, is
// opened read-only: the user is told once, in French, the stored rates and
// choices are shown, the refresh says why it keeps them, and nothing is
// written, at the refresh or at the close.
void DatabaseFaultsTest::aDatabaseThatCannotBeWrittenIsReadOnly() {
    QFETCH(Fault, fault);
    if (::geteuid() == 0) {
        runAgainAsNobody();
        return;
    }
    GenuineFeed f;
    TestEnvironment& test = f.test;
    const QString path = test.databasePath();
    const QString folder = QFileInfo(path).path();
    {
        RatesRun run(test);
        run.open();
        run.currencyBox->setCurrentIndex(3);
        run.close();
    }
    const QByteArray bytes = fileContent(path);
    const QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    QVERIFY(setMode(fault == Fault::ReadOnlyFile ? path : folder,
                    fault == Fault::ReadOnlyFile ? kReadOnly : kReadOnlyFolder));
    auto restore = qScopeGuard([&] {
        setMode(folder, kReadOnlyFolder | QFile::WriteOwner);
        setMode(path, kReadOnly | QFile::WriteOwner);
    });
    test.dialogs->clear();
    {
        RatesRun run(test);
        QCOMPARE(run.openingDialogs.size(), 1);
        QVERIFY2(run.openingDialogs.first().contains(QStringLiteral("en lecture seule")),
                 qPrintable(run.openingDialogs.first()));
        QVERIFY(run.db->isReadOnly());
        run.open();

        QVERIFY2(test.dialogs->shown.isEmpty(), qPrintable(test.dialogs->messages().join('|')));
        QCOMPARE(run.refresh->lastOutcome(), RateRefresh::Outcome::DatabaseFailed);
        QVERIFY(f.server.requests().size() == 1); // the first run's only
        QCOMPARE(run.currencyBox->count(), 29);
        QCOMPARE(run.currencyBox->currentIndex(), 3);
        QCOMPARE(run.ratesDateLabel->text(), QStringLiteral("Taux de change du : 06/07/2026"));
        QCOMPARE(run.refresh->statusText(),
                 QStringLiteral("Mise à jour impossible : la base de données est en lecture "
                                "seule — taux du 06/07/2026 conservés"));

        run.currencyBox->setCurrentIndex(7);
        run.close();
        QVERIFY(!run.prefs->DeleteAllPref()); // Shift held: nothing to tell
        QVERIFY2(test.dialogs->shown.isEmpty(), qPrintable(test.dialogs->messages().join('|')));
    }
    QCOMPARE(fileContent(path), bytes);
    if (fault == Fault::ReadOnlyFolder)
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), files);

    restore.dismiss();
    setMode(folder, kReadOnlyFolder | QFile::WriteOwner);
    setMode(path, kReadOnly | QFile::WriteOwner);
    test.dialogs->clear();
    RatesRun next(test);
    QVERIFY(next.openingDialogs.isEmpty());
    QVERIFY(!next.db->isReadOnly());
    QCOMPARE(prefValue(next, QStringLiteral("CurrencyPupMnu")), QStringLiteral("3"));
    QCOMPARE(next.storedRates().size(), 29);
}

QTEST_MAIN(DatabaseFaultsTest)
#include "tst_DatabaseFaults.moc"
