// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountField.h"
#include "App.h"
#include "CalendarDateEdit.h"
#include "Commands.h"
#include "CurrencyMenu.h"
#include "DatedRates.h"
#include "Dialogs.h"
#include "FeedServer.h"
#include "FullDiskVfs.h"
#include "JournalCommands.h"
#include "JournalCsv.h"
#include "JournalModel.h"
#include "JournalRecording.h"
#include "JournalWindow.h"
#include "Justificatif.h"
#include "MainWindow.h"
#include "RateHistory.h"
#include "RecordDialog.h"
#include "Schema.h"
#include "TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

// One run of the program on the stored rates of 6 July 2026 and the ECB's
// history of the 90 days to 27 February 2024, offline.
struct Run {
    explicit Run(TestEnvironment& t) : t(t) {
        t.online = false;
        app = std::make_unique<App>(t.env);
        if (!app->Event_Open())
            qFatal("start-up failed");
        QSqlQuery query(app->database().db());
        query.exec(QStringLiteral("SELECT COUNT(*) FROM TauxBCE"));
        query.next();
        if (query.value(0).toInt() == 0) {
            query.exec(QStringLiteral("INSERT INTO TauxBCE VALUES ('USD', 1.1415)"));
            query.exec(QStringLiteral("INSERT INTO TauxBCE VALUES ('JPY', 185.31)"));
            query.exec(Schema::ratesViewStatement());
            app->prefs().SetPrefString(QStringLiteral("DateOfLastRateChange"),
                                       QStringLiteral("2026-07-06"));
            const RateHistory::Feed feed =
                RateHistory::read(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")), t.now);
            if (!RateHistory(app->database()).store(feed.days))
                qFatal("the history was not stored");
        }
        window = static_cast<MainWindow*>(app->openMainWindow());
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitFor([this] { return window->openingRatesLoaded(); }))
            qFatal("the rates of the opening were not loaded");
        t.dialogs->clear();
    }
    ~Run() {
        if (window && window->isVisible())
            window->close();
        app->Event_Close();
    }
    JournalCommands& journal() { return window->journal(); }
    // Types a date into the date control, then an amount into `field`.
    void typeConversion(const QString& date, AmountField* field, const QString& amount) {
        if (!date.isEmpty()) {
            window->askedDateEdit->setFocus(Qt::TabFocusReason);
            QTest::keyClick(window->askedDateEdit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(window->askedDateEdit, date);
            QTest::keyClick(window->askedDateEdit, Qt::Key_Return);
        }
        field->setFocus();
        QVERIFY(QTest::qWaitFor([field] { return field->hasFocus(); }));
        field->selectAll();
        QTest::keyClicks(field, amount);
    }
    // The record dialog answers with `reference` and is accepted.
    void answerReference(const QString& reference) {
        t.dialogs->onExec = [reference](QDialog& dialog) {
            auto* record = qobject_cast<RecordDialog*>(&dialog);
            if (!record)
                return int(QDialog::Rejected);
            record->referenceField->setText(reference);
            return int(QDialog::Accepted);
        };
    }
    std::array<QString, 6> shownFigures() const {
        const AmountField* fields[] = {window->euroNet,     window->euroVat,
                                       window->euroTotal,   window->currencyNet,
                                       window->currencyVat, window->currencyTotal};
        std::array<QString, 6> texts;
        for (int i = 0; i < 6; ++i)
            texts[i] = JournalRecording::plainFigure(fields[i]->text(), QLocale());
        return texts;
    }

    TestEnvironment& t;
    std::unique_ptr<App> app;
    MainWindow* window = nullptr;
};

// A document that notes every resource (a picture) its text asks for.
class ResourceWatch : public QTextDocument {
public:
    QList<QUrl> asked;

protected:
    QVariant loadResource(int type, const QUrl& name) override {
        asked.append(name);
        return QTextDocument::loadResource(type, name);
    }
};

// The texts of the labels of the message box `request` makes, and whether
// each is plain text.
struct BoxLabels {
    QStringList texts;
    bool allPlain = true;
};
BoxLabels showInMessageBox(DialogRequest request) {
    BoxLabels labels;
    request.parent = nullptr;
    QTimer::singleShot(0, [&labels] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            labels.texts << label->text();
            labels.allPlain = labels.allPlain && label->textFormat() == Qt::PlainText;
        }
        box->buttons().constLast()->click();
    });
    MessageBoxDialogs().show(request);
    return labels;
}

// 100 € excluding tax at 20 %, in dollars at 1.1023, the rate of Friday
// 22 December 2023 that serves Christmas Day.
const std::array<QString, 6> kChristmasFigures{"100.00", "20.00", "120.00",
                                               "110.23", "22.05", "132.28"};

// A server on 127.0.0.1 at the feed address, set before the run starts;
// what it answers is each test's. A history may take its time.
struct LocalServer {
    explicit LocalServer(TestEnvironment& t) {
        useServer(t, server, 60000);
        t.env.historyTimeoutMs = 60000;
    }
    FeedServer server{FeedServer::Tls::Trusted};
};

// A run that records 100 € at the rates of Christmas Day 2023, then forgets
// the stored history (as on another computer, or after the file was
// replaced) and moves the window on: the latest rates, the yen, 7 typed in
// the VAT in yen.
struct ForgottenChristmas {
    explicit ForgottenChristmas(TestEnvironment& t) : local(t), run(t) {
        MainWindow& w = *run.window;
        run.typeConversion(QStringLiteral("25122023"), w.euroNet, QStringLiteral("100"));
        run.answerReference(QStringLiteral("Noël"));
        const std::optional<JournalEntry> recorded = run.journal().record();
        if (!recorded || recorded->figures != kChristmasFigures)
            qFatal("the Christmas entry was not recorded");
        entry = *recorded;
        QSqlQuery query(run.app->database().db());
        if (!query.exec(QStringLiteral("DELETE FROM TauxBCEHisto")))
            qFatal("the history was not deleted");
        QTest::mouseClick(w.latestRatesButton, Qt::LeftButton);
        w.currencyBox->setCurrentIndex(
            w.currencyBox->findData(QStringLiteral("JPY"), CurrencyMenu::kCodeRole));
        run.typeConversion(QString(), w.currencyVat, QStringLiteral("7"));
        t.dialogs->clear();
    }
    LocalServer local;
    Run run;
    JournalEntry entry;
};

} // namespace

class TestJournalCommands : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }
    void theMenuHoldsTheCommands();
    void recordedShownAndReopened();
    void nothingRecordedWithoutAnAmountOrWhenCancelled();
    void aVatRateNoLongerInTheMenuIsTold();
    void anEntryWhoseDayIsNotStoredWaitsForItsHistory_data();
    void anEntryWhoseDayIsNotStoredWaitsForItsHistory();
    void aSecondReopeningReplacesTheOneWaiting();
    void deletingAsksFirst();
    void searchesTheJournal();
    void aReadOnlyDatabaseLosesNoEntry();
    void theShiftStartKeepsTheJournal();
    void justificatifAndExportGoWhereTheUserSays();
    void referencesAreShownAsText_data();
    void referencesAreShownAsText();
    void theReferenceHasALimitThatIsSaid();
    void aDiskFullAtTheCommitIsTold();
    void aJournalOfAnotherLayoutIsRefusedInFrench();
    void damagedRowsAreShownNeverReopenedAndExportedAsStored();
};

void TestJournalCommands::theMenuHoldsTheCommands() {
    TestEnvironment t;
    Run run(t);
    const struct {
        const char* name;
        const char* caption;
        QKeySequence keys;
    } items[] = {{"RecordItem", "&Enregistrer la conversion…", QKeySequence(Qt::CTRL | Qt::Key_S)},
                 {"JournalItem", "&Journal des conversions", QKeySequence(Qt::CTRL | Qt::Key_J)},
                 {"JustificatifItem", "Justificatif &PDF…", QKeySequence(Qt::CTRL | Qt::Key_P)}};
    for (const auto& item : items) {
        QAction* action = run.app->menuBar().item(QString::fromLatin1(item.name));
        QVERIFY2(action, item.name);
        QCOMPARE(action->text(), QString::fromUtf8(item.caption));
        QCOMPARE(action->shortcut(), item.keys);
        QVERIFY(run.app->menuBar().menu(QStringLiteral("EditMenu"))->actions().contains(action));
    }
}

// Ctrl+S records the conversion shown with its reference; Ctrl+J lists it;
// reopened after the window has moved on, it shows the same date, currency,
// VAT rate and amount, and the same figures computed again.
void TestJournalCommands::recordedShownAndReopened() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    run.typeConversion(QStringLiteral("25122023"), w.euroNet, QStringLiteral("100"));
    QCOMPARE(w.ratesPublished(), QDate(2023, 12, 22));
    const QString reference = QStringLiteral("F-12; \"Dupont\" 🧾 ") + QString(300, u'é');
    run.answerReference(reference);
    QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(t.dialogs->execCount, 1);
    QCOMPARE(t.dialogs->messages(), QStringList());
    JournalStore& store = run.journal().store();
    QCOMPARE(store.count(), 1);
    const JournalEntry entry = *store.entry(store.ids({})->first());
    QCOMPARE(entry.reference, reference);
    QCOMPARE(entry.asked, QDate(2023, 12, 25));
    QCOMPARE(entry.published, QDate(2023, 12, 22));
    QCOMPARE(entry.currencyCode, QStringLiteral("USD"));
    QVERIFY(!entry.currencyName.isEmpty());
    QCOMPARE(entry.rate, QStringLiteral("1.1023"));
    QCOMPARE(entry.vatRate, QStringLiteral("20"));
    QCOMPARE(entry.typedText, QStringLiteral("100"));
    QCOMPARE(entry.figures, kChristmasFigures);
    QCOMPARE(entry.recordedAt, t.now);
    QCOMPARE(entry.publicationDigest.size(), 64);

    QTest::keyClick(&w, Qt::Key_J, Qt::ControlModifier);
    JournalWindow* journal = run.journal().window();
    QVERIFY(journal && journal->isVisible());
    QCOMPARE(journal->table->model()->rowCount(), 1);
    const auto cell = [journal](int column) {
        return journal->table->model()->index(0, column).data().toString();
    };
    QCOMPARE(cell(JournalModel::RecordedAt), QStringLiteral("06/07/2026 18:00"));
    QCOMPARE(cell(JournalModel::Currency), QStringLiteral("USD"));
    QCOMPARE(cell(JournalModel::CurrencyTotal), QStringLiteral("132,28"));
    QCOMPARE(cell(JournalModel::Rate), QStringLiteral("1,1023"));
    QCOMPARE(cell(JournalModel::Published), QStringLiteral("22/12/2023"));

    // The window moves on: the latest rates, another currency, another amount.
    QTest::mouseClick(w.latestRatesButton, Qt::LeftButton);
    w.currencyBox->setCurrentIndex(
        w.currencyBox->findText(QStringLiteral("JPY"), Qt::MatchContains));
    run.typeConversion(QString(), w.currencyVat, QStringLiteral("7"));
    QVERIFY(run.shownFigures() != kChristmasFigures);

    QTest::mouseClick(journal->reopenButton, Qt::LeftButton);
    QCOMPARE(t.dialogs->messages(), QStringList());
    QCOMPARE(w.ratesAsked(), QDate(2023, 12, 25));
    QCOMPARE(w.ratesPublished(), QDate(2023, 12, 22));
    QCOMPARE(w.currencyBox->currentData(CurrencyMenu::kCodeRole).toString(), QStringLiteral("USD"));
    QCOMPARE(w.vatRateMenu->currentData().toDouble(), 20.0);
    QCOMPARE(w.PosFocus(), qint64(AmountFormulas::EuroNet));
    QCOMPARE(run.shownFigures(), kChristmasFigures);
}

void TestJournalCommands::nothingRecordedWithoutAnAmountOrWhenCancelled() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    run.answerReference(QStringLiteral("x"));
    run.app->commands().recordConversion()->trigger();
    QCOMPARE(t.dialogs->messages(), QStringList{JournalRecording::kEmptyField()});
    QCOMPARE(t.dialogs->execCount, 0);

    run.typeConversion(QString(), w.euroNet, QStringLiteral("10"));
    t.dialogs->clear();
    t.dialogs->onExec = [](QDialog&) { return int(QDialog::Rejected); };
    QVERIFY(!run.journal().record());
    QCOMPARE(t.dialogs->execCount, 1);
    QVERIFY(t.dialogs->shown.isEmpty());
    QCOMPARE(run.journal().store().count(), 0);
}

// A conversion whose VAT rate has left the menu cannot give its figures
// again: the user is told, nothing is hidden.
void TestJournalCommands::aVatRateNoLongerInTheMenuIsTold() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    w.vatRateMenu->setCurrentIndex(w.vatRateMenu->findData(5.5));
    run.typeConversion(QString(), w.euroNet, QStringLiteral("100"));
    run.answerReference(QString());
    const std::optional<JournalEntry> entry = run.journal().record();
    QVERIFY(entry);
    QCOMPARE(entry->vatRate, QStringLiteral("5.5"));
    w.vatRateMenu->removeItem(w.vatRateMenu->findData(5.5));
    QVERIFY(!run.journal().reopen(entry->id));
    QCOMPARE(t.dialogs->messages(),
             QStringList{JournalCommands::kReopenVatMissing().arg(QStringLiteral("5,5 %"))});
}

void TestJournalCommands::anEntryWhoseDayIsNotStoredWaitsForItsHistory_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("served") << "served";
    QTest::newRow("offline") << "offline";
    QTest::newRow("the server fails") << "failure";
    QTest::newRow("cancelled") << "cancelled";
    QTest::newRow("another day chosen meanwhile") << "another day";
}

// An entry whose day's history is no longer stored: reopening fetches it,
// then puts the entry back, figures as recorded. A history refused is told
// once and the window stays as it was; cancelled, or another day chosen
// while it comes, the reopening is dropped without a word.
void TestJournalCommands::anEntryWhoseDayIsNotStoredWaitsForItsHistory() {
    QFETCH(QString, how);
    TestEnvironment t;
    ForgottenChristmas christmas(t);
    Run& run = christmas.run;
    FeedServer& server = christmas.local.server;
    MainWindow& w = *run.window;
    const JournalEntry& entry = christmas.entry;
    const std::array<QString, 6> before = run.shownFigures();
    QVERIFY(before != kChristmasFigures);

    // The ECB's history holding 22 December 2023, at whichever file is asked.
    if (how == u"failure")
        server.setResponse(response(htmlPage("Not Found"), 404, FeedServer::Response::Mode::Whole,
                                    "text/html"));
    else if (how == u"cancelled")
        server.setResponse(response(QByteArray(), 200, FeedServer::Response::Mode::Drip));
    else
        server.serve(fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml")));
    t.online = how != u"offline";

    QVERIFY(!run.journal().reopen(entry.id)); // not yet: the history comes first
    QCOMPARE(w.askedDateEdit->date(), QDate(2023, 12, 25));
    QCOMPARE(run.shownFigures(), before);
    if (how == u"cancelled") {
        QTRY_VERIFY(w.cancelHistoryButton->isVisible());
        QTest::mouseClick(w.cancelHistoryButton, Qt::LeftButton);
    } else if (how == u"another day") {
        // Typed before the event loop has run: the history is still coming.
        w.askedDateEdit->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.askedDateEdit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(w.askedDateEdit, QStringLiteral("22022024"));
        QTest::keyClick(w.askedDateEdit, Qt::Key_Return);
    }
    // The history's end: a refusal told, a cancel said, or the day asked in
    // use (the entry, when it follows, is put back with it).
    QTRY_VERIFY_WITH_TIMEOUT(!t.dialogs->messages().isEmpty() ||
                                 w.statusLabel->text() == DatedRates::kCancelled() ||
                                 w.ratesAsked().isValid(),
                             30000);

    const QString code = w.currencyBox->currentData(CurrencyMenu::kCodeRole).toString();
    if (how == u"served") {
        QCOMPARE(t.dialogs->messages(), QStringList());
        QVERIFY(!server.requests().isEmpty());
        QCOMPARE(w.ratesAsked(), QDate(2023, 12, 25));
        QCOMPARE(w.ratesPublished(), QDate(2023, 12, 22));
        QCOMPARE(code, QStringLiteral("USD"));
        QCOMPARE(w.vatRateMenu->currentData().toDouble(), 20.0);
        QCOMPARE(w.PosFocus(), qint64(AmountFormulas::EuroNet));
        QCOMPARE(run.shownFigures(), kChristmasFigures);
        return;
    }
    // Nothing of the entry: the currency and the amount typed stay.
    QCOMPARE(code, QStringLiteral("JPY"));
    QCOMPARE(w.PosFocus(), qint64(AmountFormulas::CurrencyVat));
    if (how == u"another day") {
        // The day on its way when the other was typed is the one in use,
        // and nothing of the entry follows it.
        QCOMPARE(w.ratesAsked(), QDate(2023, 12, 25));
        QCOMPARE(t.dialogs->messages(), QStringList());
        return;
    }
    QVERIFY(!w.ratesAsked().isValid());
    QVERIFY(w.askedDateEdit->text().isEmpty());
    QCOMPARE(run.shownFigures(), before);
    if (how == u"cancelled") {
        QCOMPARE(t.dialogs->messages(), QStringList());
    } else if (how == u"offline") {
        QCOMPARE(t.dialogs->messages(),
                 QStringList{DatedRates::kNotStoredOffline().arg(QStringLiteral("25/12/2023"))});
    } else {
        QCOMPARE(t.dialogs->messages().size(), 1);
        const QString refusal = t.dialogs->messages().first();
        QVERIFY2(refusal.startsWith(DatedRates::kNotDownloaded().section(QLatin1Char('%'), 0, 0) +
                                    QStringLiteral("25/12/2023")),
                 qPrintable(refusal));
    }
}

// A reopening waiting for its day's history is replaced by the next one: the
// history stops, the second entry is put back, and the first never follows.
void TestJournalCommands::aSecondReopeningReplacesTheOneWaiting() {
    TestEnvironment t;
    ForgottenChristmas christmas(t);
    Run& run = christmas.run;
    MainWindow& w = *run.window;
    // The second at the latest rates: 50 € in dollars.
    w.currencyBox->setCurrentIndex(
        w.currencyBox->findData(QStringLiteral("USD"), CurrencyMenu::kCodeRole));
    run.typeConversion(QString(), w.euroNet, QStringLiteral("50"));
    run.answerReference(QStringLiteral("latest"));
    const std::optional<JournalEntry> latest = run.journal().record();
    QVERIFY(latest);
    run.typeConversion(QString(), w.euroNet, QStringLiteral("3"));
    t.dialogs->clear();

    christmas.local.server.setResponse(
        response(QByteArray(), 200, FeedServer::Response::Mode::Drip));
    t.online = true;
    QVERIFY(!run.journal().reopen(christmas.entry.id));
    QTRY_VERIFY(w.cancelHistoryButton->isVisible());
    run.journal().reopen(latest->id);
    QTRY_VERIFY_WITH_TIMEOUT(!w.cancelHistoryButton->isVisible(), 30000);
    QTRY_COMPARE(run.shownFigures(), latest->figures);
    QCOMPARE(t.dialogs->messages(), QStringList());
    QVERIFY(!w.ratesAsked().isValid());
    QCOMPARE(w.askedDateEdit->date(), QDate());
    QCOMPARE(w.PosFocus(), qint64(AmountFormulas::EuroNet));
    QVERIFY(!RateHistory(run.app->database()).storedSpan().first.isValid());
}

void TestJournalCommands::deletingAsksFirst() {
    TestEnvironment t;
    Run run(t);
    run.typeConversion(QString(), run.window->euroNet, QStringLiteral("100"));
    run.answerReference(QStringLiteral("A"));
    const qint64 first = run.journal().record()->id;
    run.answerReference(QStringLiteral("B"));
    const qint64 second = run.journal().record()->id;
    JournalWindow* journal = run.journal().showJournal();
    QCOMPARE(journal->table->model()->rowCount(), 2);
    QCOMPARE(journal->selectedId(), second); // the newest first, selected

    t.dialogs->answers = {1}; // Annuler
    QTest::mouseClick(journal->deleteButton, Qt::LeftButton);
    QCOMPARE(t.dialogs->shown.size(), 1);
    QCOMPARE(t.dialogs->shown.first().buttons,
             (QStringList{JournalCommands::kDeleteButton(), JournalCommands::kCancelButton()}));
    QVERIFY(t.dialogs->shown.first().message.contains(QStringLiteral("B, USD")));
    QCOMPARE(run.journal().store().count(), 2);

    t.dialogs->answers = {0}; // Supprimer
    QTest::mouseClick(journal->deleteButton, Qt::LeftButton);
    QCOMPARE(run.journal().store().ids({}), QList<qint64>{first});
    QCOMPARE(journal->table->model()->rowCount(), 1);
    QCOMPARE(journal->selectedId(), first);
}

void TestJournalCommands::searchesTheJournal() {
    TestEnvironment t;
    Run run(t);
    run.typeConversion(QString(), run.window->euroNet, QStringLiteral("100"));
    for (const char* reference : {"Dupont", "Martin", "dupont-2"}) {
        run.answerReference(QString::fromLatin1(reference));
        QVERIFY(run.journal().record());
    }
    JournalWindow* journal = run.journal().showJournal();
    QAbstractItemModel* model = journal->table->model();
    QTest::keyClicks(journal->searchField, QStringLiteral("dupont"));
    QCOMPARE(model->rowCount(), 2);
    QCOMPARE(model->index(0, JournalModel::Reference).data().toString(),
             QStringLiteral("dupont-2"));
    // Sorted by reference, ascending.
    journal->table->sortByColumn(JournalModel::Reference, Qt::AscendingOrder);
    QCOMPARE(model->index(0, JournalModel::Reference).data().toString(), QStringLiteral("Dupont"));
    journal->searchField->clear();
    QCOMPARE(model->rowCount(), 3);
    // Days of recording: all three were recorded on 6 July 2026.
    journal->fromCheck->setChecked(true);
    journal->fromDate->setDate(QDate(2026, 7, 7));
    QCOMPARE(model->rowCount(), 0);
    journal->fromDate->setDate(QDate(2026, 7, 6));
    QCOMPARE(model->rowCount(), 3);
    journal->toCheck->setChecked(true);
    journal->toDate->setDate(QDate(2026, 7, 5));
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(!journal->exportButton->isEnabled());
}

// A database that cannot be written says so when recording, and keeps every
// entry stored before.
void TestJournalCommands::aReadOnlyDatabaseLosesNoEntry() {
    TestEnvironment t;
    Run run(t);
    run.typeConversion(QString(), run.window->euroNet, QStringLiteral("100"));
    run.answerReference(QStringLiteral("kept"));
    QVERIFY(run.journal().record());
    QSqlDatabase& db = run.app->database().db();
    db.close();
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    QVERIFY(db.open());
    run.answerReference(QStringLiteral("refused"));
    QVERIFY(!run.journal().record());
    QCOMPARE(t.dialogs->shown.size(), 1);
    QCOMPARE(t.dialogs->shown.first().message, JournalCommands::kNotRecorded() +
                                                   QStringLiteral(" : ") +
                                                   JournalCommands::kReadOnly() + QLatin1Char('.'));
    QCOMPARE(t.dialogs->shown.first().explanation, JournalCommands::kEarlierKept());
    QCOMPARE(run.journal().store().count(), 1);
    QCOMPARE(run.journal().store().entries(*run.journal().store().ids({})).first().reference,
             QStringLiteral("kept"));
}

// Shift held at the end erases the preferences, never the journal.
void TestJournalCommands::theShiftStartKeepsTheJournal() {
    TestEnvironment t;
    {
        Run run(t);
        run.typeConversion(QString(), run.window->euroNet, QStringLiteral("100"));
        run.answerReference(QStringLiteral("kept"));
        QVERIFY(run.journal().record());
        t.shift = true;
    }
    t.shift = false;
    Run again(t);
    QCOMPARE(again.journal().store().count(), 1);
}

// Ctrl+P records, then proposes the justificatif's file in the documents
// folder; the export proposes its file there too, and a file that cannot be
// written is told with its path.
void TestJournalCommands::justificatifAndExportGoWhereTheUserSays() {
    TestEnvironment t;
    Run run(t);
    MainWindow& w = *run.window;
    run.typeConversion(QString(), w.euroNet, QStringLiteral("100"));
    run.answerReference(QStringLiteral("F-7"));
    const QString pdf = QDir(t.documentsDir.path()).filePath(QStringLiteral("chosen.pdf"));
    t.dialogs->savePaths = {pdf};
    QTest::keyClick(&w, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(run.journal().store().count(), 1);
    const JournalEntry entry = *run.journal().store().entry(run.journal().store().ids({})->first());
    QCOMPARE(
        t.dialogs->proposedPaths,
        QStringList{QDir(t.documentsDir.path()).filePath(Justificatif::defaultFileName(entry))});
    // The justificatif is written where the user said: a whole PDF.
    QCOMPARE(t.dialogs->messages(), QStringList());
    QFile written(pdf);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QVERIFY(written.readAll().startsWith("%PDF-"));

    t.dialogs->clear();
    t.dialogs->proposedPaths.clear();
    const QString unwritable = QDir(t.documentsDir.path()).filePath(QStringLiteral("none/j.csv"));
    t.dialogs->savePaths = {unwritable};
    JournalWindow* journal = run.journal().showJournal();
    QTest::mouseClick(journal->exportButton, Qt::LeftButton);
    QCOMPARE(t.dialogs->shown.size(), 1);
    QCOMPARE(t.dialogs->proposedPaths,
             QStringList{QDir(t.documentsDir.path())
                             .filePath(QStringLiteral("journal-conversions-2026-07-06.csv"))});
    QVERIFY2(t.dialogs->messages().first().startsWith(JournalCommands::kNotWritten().arg(
                 QDir::toNativeSeparators(unwritable), QString())),
             qPrintable(t.dialogs->messages().first()));
    QVERIFY(!QFile::exists(unwritable));

    // Written where asked: the CSV of the entries shown.
    t.dialogs->clear();
    const QString csv = QDir(t.documentsDir.path()).filePath(QStringLiteral("j.csv"));
    t.dialogs->savePaths = {csv};
    QTest::mouseClick(journal->exportButton, Qt::LeftButton);
    QCOMPARE(t.dialogs->messages(), QStringList());
    QFile exported(csv);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QList<JournalEntry> shown = run.journal().model()->shownEntries();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().id, entry.id);
    QCOMPARE(exported.readAll(), JournalCsv::write(shown));
}

void TestJournalCommands::referencesAreShownAsText_data() {
    QTest::addColumn<QString>("reference");
    QTest::newRow("a picture from the disk")
        << QStringLiteral("<img src=\"file:///usr/share/icons/hicolor/48x48/apps/x.png\">F-1");
    QTest::newRow("a tag cut at 80 characters")
        << QString(70, QLatin1Char('a')) + QStringLiteral("<img src=\"file:///etc/x.png\"> suite");
    QTest::newRow("markup and entities")
        << QStringLiteral("<b>Dupont</b> &amp; <i>fils</i> <a href=\"x\">");
    QTest::newRow("a paragraph") << QStringLiteral("<p style=\"color:red\">F-2</p>");
}

// The reference is the user's text: the journal's tooltip, the delete
// confirmation and the record dialog show it as it is typed, never as HTML
// (which would show a picture read from the disk, or let a tag cut short
// swallow the rest of the message).
void TestJournalCommands::referencesAreShownAsText() {
    QFETCH(QString, reference);
    TestEnvironment t;
    Run run(t);
    run.typeConversion(QString(), run.window->euroNet, QStringLiteral("100"));
    BoxLabels recordLabels;
    t.dialogs->onExec = [&](QDialog& dialog) {
        auto* record = qobject_cast<RecordDialog*>(&dialog);
        record->referenceField->setText(reference);
        for (const QLabel* label : record->findChildren<QLabel*>())
            recordLabels.allPlain =
                recordLabels.allPlain && (label->textFormat() == Qt::PlainText || label->buddy());
        return int(QDialog::Accepted);
    };
    const std::optional<JournalEntry> entry = run.journal().record();
    QVERIFY(entry);
    QCOMPARE(entry->reference, reference);
    QVERIFY(recordLabels.allPlain);

    JournalWindow* journal = run.journal().showJournal();
    const QModelIndex cell = journal->table->model()->index(0, JournalModel::Reference);
    QCOMPARE(cell.data().toString(), reference);
    // The tooltip, as a tooltip reads it: its text, nothing loaded.
    ResourceWatch tip;
    tip.setHtml(cell.data(Qt::ToolTipRole).toString());
    QCOMPARE(tip.toPlainText(), reference);
    QCOMPARE(tip.asked, QList<QUrl>());

    t.dialogs->answers = {1}; // Annuler
    QVERIFY(!run.journal().deleteEntry(entry->id));
    QCOMPARE(t.dialogs->shown.size(), 1);
    const DialogRequest confirm = t.dialogs->shown.first();
    const QString shown = reference.size() > 80 ? reference.left(80) + QChar(0x2026) : reference;
    QVERIFY2(confirm.message.contains(shown + QStringLiteral(", USD")),
             qPrintable(confirm.message));
    QVERIFY(confirm.message.endsWith(QLatin1Char('?')));
    // The real message box keeps it plain text, whole.
    const BoxLabels labels = showInMessageBox(confirm);
    QVERIFY(labels.texts.contains(confirm.message));
    QVERIFY(labels.allPlain);
}

// A reference is at most 10,000 characters: a paste or typing beyond it is
// cut there, and the dialog says so, to the eye and to screen readers; up to
// the limit nothing is said and nothing is lost.
void TestJournalCommands::theReferenceHasALimitThatIsSaid() {
    RecordDialog dialog(QStringLiteral("100,00 €"));
    dialog.show();
    QLineEdit* field = dialog.referenceField;
    QVERIFY(!dialog.limitLabel->isVisible());

    field->setText(QString(RecordDialog::kReferenceLimit, QLatin1Char('r')));
    QCOMPARE(dialog.reference().size(), RecordDialog::kReferenceLimit);
    QVERIFY(!dialog.limitLabel->isVisible());

    field->clear();
    QGuiApplication::clipboard()->setText(QString(40000, QLatin1Char('p')));
    field->paste();
    QCOMPARE(dialog.reference(), QString(RecordDialog::kReferenceLimit, QLatin1Char('p')));
    QVERIFY(dialog.limitLabel->isVisible());
    QCOMPARE(dialog.limitLabel->textFormat(), Qt::PlainText);
    const QString said = dialog.limitLabel->text();
    QVERIFY2(said.contains(QLocale().toString(10000)) &&
                 said.contains(QStringLiteral("caractères")),
             qPrintable(said));
    QCOMPARE(dialog.limitLabel->accessibleName(), said);
    QCOMPARE(field->accessibleDescription(), said);

    // Typing at the limit: the key is not taken, the rest stays.
    RecordDialog typed(QStringLiteral("100,00 €"));
    typed.show();
    typed.referenceField->setText(QString(RecordDialog::kReferenceLimit - 1, QLatin1Char('t')));
    QTest::keyClicks(typed.referenceField, QStringLiteral("xy"));
    QCOMPARE(typed.reference(),
             QString(RecordDialog::kReferenceLimit - 1, QLatin1Char('t')) + QLatin1Char('x'));
    QVERIFY(typed.limitLabel->isVisible());
}

// A disk that fills up at the commit says « le disque est plein », not the
// database's words, and loses no earlier entry.
void TestJournalCommands::aDiskFullAtTheCommitIsTold() {
    TestEnvironment t;
    FullDiskVfs disk;
    Run run(t);
    run.typeConversion(QString(), run.window->euroNet, QStringLiteral("100"));
    run.answerReference(QStringLiteral("kept"));
    QVERIFY(run.journal().record());
    disk.setFull(true);
    run.answerReference(QStringLiteral("refused"));
    QVERIFY(!run.journal().record());
    disk.setFull(false);
    QCOMPARE(t.dialogs->shown.size(), 1);
    QCOMPARE(t.dialogs->shown.first().message, JournalCommands::kNotRecorded() +
                                                   QStringLiteral(" : ") +
                                                   JournalCommands::kDiskFull() + QLatin1Char('.'));
    QCOMPARE(t.dialogs->shown.first().explanation, JournalCommands::kEarlierKept());
    QCOMPARE(run.journal().store().count(), 1);
}

// A journal table of another layout: nothing is recorded (not even asked),
// the journal is not shown and not exported, each time with the reason in
// French; the calculator keeps working.
void TestJournalCommands::aJournalOfAnotherLayoutIsRefusedInFrench() {
    TestEnvironment t;
    {
        Run run(t);
        QSqlQuery query(run.app->database().db());
        QVERIFY(query.exec(QStringLiteral("DROP TABLE ConversionJournal")));
        QVERIFY(query.exec(QStringLiteral(
            "CREATE TABLE ConversionJournal (Id integer PRIMARY KEY, Montant real, Devise text)")));
    }
    Run run(t);
    run.typeConversion(QString(), run.window->euroNet, QStringLiteral("100"));
    QCOMPARE(run.window->currencyNet->text(), QStringLiteral("114,15"));
    bool asked = false;
    t.dialogs->onExec = [&asked](QDialog&) {
        asked = true;
        return int(QDialog::Accepted);
    };
    QVERIFY(!run.journal().record());
    QVERIFY(!asked);
    QVERIFY(!run.journal().showJournal());
    QVERIFY(!run.journal().exportShown());
    QCOMPARE(t.dialogs->shown.size(), 3);
    const QStringList starts{JournalCommands::kNotRecorded(), JournalWindow::kNotShown(),
                             JournalCommands::kNotExported()};
    for (int i = 0; i < 3; ++i) {
        const DialogRequest& told = t.dialogs->shown.at(i);
        QVERIFY2(told.message.startsWith(starts[i] +
                                         QStringLiteral(" : le journal des conversions ne peut")),
                 qPrintable(told.message));
        QVERIFY2(told.message.contains(QStringLiteral("RecordedAt")), qPrintable(told.message));
        QVERIFY(!told.message.contains(QStringLiteral("paramètres")));
        QCOMPARE(told.explanation, JournalCommands::kStillWorks());
    }
    QCOMPARE(t.dialogs->proposedPaths, QStringList());
    QSqlQuery rows(run.app->database().db());
    QVERIFY(rows.exec(QStringLiteral("SELECT count(*) FROM ConversionJournal")) && rows.next());
    QCOMPARE(rows.value(0).toInt(), 0);
}

// A row the program cannot read is shown as damaged with the texts it holds
// (never « ,00 »), is refused at reopen with a French message, and is
// exported as it is stored.
void TestJournalCommands::damagedRowsAreShownNeverReopenedAndExportedAsStored() {
    TestEnvironment t;
    Run run(t);
    run.typeConversion(QString(), run.window->euroNet, QStringLiteral("100"));
    run.answerReference(QStringLiteral("sound"));
    const qint64 sound = run.journal().record()->id;
    run.answerReference(QStringLiteral("damaged"));
    const qint64 damaged = run.journal().record()->id;
    QSqlQuery update(run.app->database().db());
    QVERIFY(update.exec(
        QStringLiteral(
            "UPDATE ConversionJournal SET EuroNet = 'abc', VatRate = '', Published = '=1+2' "
            "WHERE Id = %1")
            .arg(damaged)));

    JournalWindow* journal = run.journal().showJournal();
    QAbstractItemModel* model = journal->table->model();
    QCOMPARE(model->rowCount(), 2);
    auto text = [model](int row, int column) {
        return model->index(row, column).data().toString();
    };
    QVERIFY2(text(0, JournalModel::RecordedAt).startsWith(QStringLiteral("ligne endommagée")),
             qPrintable(text(0, JournalModel::RecordedAt)));
    QCOMPARE(text(0, JournalModel::EuroNet), QStringLiteral("abc"));
    QCOMPARE(text(0, JournalModel::EuroVat), QStringLiteral("20.00"));
    QCOMPARE(text(0, JournalModel::Published), QStringLiteral("=1+2"));
    QVERIFY(model->index(0, JournalModel::EuroNet)
                .data(Qt::ToolTipRole)
                .toString()
                .contains(QStringLiteral("endommagée")));
    QCOMPARE(text(1, JournalModel::EuroNet), QStringLiteral("100,00"));

    t.dialogs->clear();
    QVERIFY(!run.journal().reopen(damaged));
    QCOMPARE(t.dialogs->messages(), QStringList{JournalCommands::kReopenDamaged()});
    t.dialogs->clear();
    QVERIFY(run.journal().reopen(sound));
    QCOMPARE(t.dialogs->messages(), QStringList());

    const QString csv = QDir(t.documentsDir.path()).filePath(QStringLiteral("j.csv"));
    t.dialogs->savePaths = {csv};
    QVERIFY(run.journal().exportShown());
    QFile exported(csv);
    QVERIFY(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    QCOMPARE(bytes, JournalCsv::write(run.journal().model()->shownEntries()));
    QVERIFY(bytes.contains(";'=1+2;ligne endommagée;USD;"));
    QVERIFY(bytes.contains(";1.1415;;0;100;abc;20.00;"));
}

QTEST_MAIN(TestJournalCommands)
#include "tst_JournalCommands.moc"
