// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalCommands.h"

#include "AccessibleTexts.h"
#include "AmountCalculator.h"
#include "AmountField.h"
#include "AmountText.h"
#include "CurrencyMenu.h"
#include "DateText.h"
#include "JournalExport.h"
#include "JournalModel.h"
#include "JournalRecording.h"
#include "JournalWindow.h"
#include "Justificatif.h"
#include "RatesInUse.h"
#include "RecordDialog.h"
#include "Texts.h"
#include "WidgetPrefs.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>

// Each text is looked up again on every call, so a translator installed later changes the messages
// shown after it.
QString JournalCommands::kNotRecorded() {
    return Texts::get("JournalCommands.kNotRecorded", "La conversion n'a pas été enregistrée");
}
QString JournalCommands::kNotDeleted() {
    return Texts::get("JournalCommands.kNotDeleted", "La conversion n'a pas été supprimée");
}
QString JournalCommands::kReadOnly() {
    return Texts::get("JournalCommands.kReadOnly", "la base de données est en lecture seule");
}
QString JournalCommands::kDiskFull() {
    return Texts::get("JournalCommands.kDiskFull", "le disque est plein");
}
QString JournalCommands::kEarlierKept() {
    return Texts::get("JournalCommands.kEarlierKept",
                      "Les conversions déjà enregistrées sont conservées.");
}
QString JournalCommands::kConfirmDelete() {
    return Texts::get("JournalCommands.kConfirmDelete",
                      "Supprimer du journal la conversion enregistrée le %1 (%2) ?");
}
QString JournalCommands::kDeleteButton() {
    return Texts::get("JournalCommands.kDeleteButton", "Supprimer");
}
QString JournalCommands::kCancelButton() {
    return Texts::get("JournalCommands.kCancelButton", "Annuler");
}
QString JournalCommands::kExportTitle() {
    return Texts::get("JournalCommands.kExportTitle", "Exporter le journal");
}
QString JournalCommands::kExportFilter() {
    return Texts::get("JournalCommands.kExportFilter", "Fichiers CSV (*.csv)");
}
QString JournalCommands::kExportFileName() {
    return Texts::get("JournalCommands.kExportFileName", "journal-conversions-%1.csv");
}
QString JournalCommands::kNotWritten() {
    return Texts::get("JournalCommands.kNotWritten", "Le fichier %1 n'a pas pu être écrit : %2");
}
QString JournalCommands::kJustificatifTitle() {
    return Texts::get("JournalCommands.kJustificatifTitle", "Enregistrer le justificatif");
}
QString JournalCommands::kJustificatifFilter() {
    return Texts::get("JournalCommands.kJustificatifFilter", "Documents PDF (*.pdf)");
}
QString JournalCommands::kJustificatifFailed() {
    return Texts::get("JournalCommands.kJustificatifFailed",
                      "La conversion est enregistrée dans le journal, mais le justificatif n'a "
                      "pas été écrit : %1");
}
QString JournalCommands::kReopenVatMissing() {
    return Texts::get("JournalCommands.kReopenVatMissing",
                      "Le taux de TVA de %1 de cette conversion n'est plus dans le menu des "
                      "taux de TVA : ajoutez-le (Édition > Modifier les taux de TVA…) pour la "
                      "rouvrir.");
}
QString JournalCommands::kReopenCurrencyMissing() {
    return Texts::get("JournalCommands.kReopenCurrencyMissing",
                      "La devise %1 de cette conversion n'est pas dans les taux BCE du %2 : "
                      "elle ne peut pas être rouverte.");
}
QString JournalCommands::kReopenLatestMoved() {
    return Texts::get("JournalCommands.kReopenLatestMoved",
                      "Cette conversion a été faite au dernier taux, celui du %1 ; elle est "
                      "rouverte aux taux de ce jour-là.");
}
QString JournalCommands::kReopenMismatch() {
    return Texts::get("JournalCommands.kReopenMismatch",
                      "Les montants calculés à nouveau diffèrent de ceux enregistrés :\n%1");
}
QString JournalCommands::kReopenFigure() {
    return Texts::get("JournalCommands.kReopenFigure", "%1 : enregistré %2, calculé %3");
}

QString JournalCommands::kReopenDamaged() {
    return Texts::get("JournalCommands.kReopenDamaged",
                      "Cette ligne du journal est endommagée : ce qu'elle contient n'est pas une "
                      "conversion que Vantelo sait relire. Elle ne peut pas être rouverte ; elle "
                      "reste dans le journal et dans ses exports telle qu'elle est enregistrée.");
}
QString JournalCommands::kDatabaseRefused() {
    return Texts::get("JournalCommands.kDatabaseRefused", "la base de données a refusé l'écriture");
}
QString JournalCommands::kDetail() {
    return Texts::get("JournalCommands.kDetail", "Détail : %1");
}
QString JournalCommands::kJournalUnusable() {
    return Texts::get("JournalCommands.kJournalUnusable",
                      "le journal des conversions ne peut être ni lu ni complété, car %1");
}
QString JournalCommands::kStillWorks() {
    return Texts::get("JournalCommands.kStillWorks",
                      "La calculatrice et les taux de change fonctionnent normalement.");
}
QString JournalCommands::kNotExported() {
    return Texts::get("JournalCommands.kNotExported", "Le journal n'a pas été exporté");
}

// mStore is built on the database before mModel because it is declared first, and the model reads
// through that store.
JournalCommands::JournalCommands(const Environment& env, Database& database,
                                 PreferencesStore& prefs, const Controls& controls, QObject* parent)
    : QObject(parent), mEnv(env), mDatabase(database), mPrefs(prefs), mControls(controls),
      mStore(database), mModel(std::make_unique<JournalModel>(mStore)) {}

// The journal window has no parent. mWindow is a QPointer, so a window already deleted when it
// closed leaves it null, and this delete then does nothing.
JournalCommands::~JournalCommands() {
    delete mWindow;
}

JournalWindow* JournalCommands::window() const {
    return mWindow;
}

// Messages open over the journal window only while it is the active one; otherwise they open over
// the calculator window.
QWidget* JournalCommands::dialogParent() const {
    if (mWindow && mWindow->isActiveWindow())
        return mWindow;
    return mControls.window;
}

void JournalCommands::notice(const QString& text) {
    mEnv.dialogs->notice(text, dialogParent());
}

// Builds "what : why." from the result. ReadOnly and DiskFull replace the generic reason and keep
// "earlier entries kept". Unusable puts the store's reason inside the sentence and says the
// calculator still works. Any other result appends the database's reason as a detail line. For
// example, a full disk while recording gives "La conversion n'a pas été enregistrée : le disque
// est plein." followed by kEarlierKept.
void JournalCommands::tellFailure(const QString& what, const JournalStore::Written& written) {
    using Result = JournalStore::Written::Result;
    // The database's own words only ever come as a detail.
    QString why = kDatabaseRefused();
    QString explanation = kEarlierKept();
    switch (written.result) {
    case Result::ReadOnly:
        why = kReadOnly();
        break;
    case Result::DiskFull:
        why = kDiskFull();
        break;
    case Result::Unusable:
        why = kJournalUnusable().arg(written.reason);
        explanation = kStillWorks();
        break;
    case Result::Done:
    case Result::Failed:
        if (!written.reason.isEmpty())
            explanation += QLatin1Char('\n') + kDetail().arg(written.reason);
        break;
    }
    DialogRequest request;
    request.icon = DialogRequest::Icon::Caution;
    request.message = what + QStringLiteral(" : ") + why + QLatin1Char('.');
    request.explanation = explanation;
    request.buttons = {QStringLiteral("OK")};
    request.parent = dialogParent();
    mEnv.dialogs->show(request);
}

// An empty problem means the table works. Otherwise the problem is passed as an Unusable result,
// so the user gets the same message a failed write would give.
bool JournalCommands::journalUsable(const QString& what) {
    const QString problem = mStore.unusable();
    if (problem.isEmpty())
        return true;
    tellFailure(what, {JournalStore::Written::Result::Unusable, problem});
    return false;
}

// Reads what the calculator window shows, lets JournalRecording build an entry or a refusal (told
// as a notice), asks for the reference in the record dialog, then adds the entry to the store. The
// entry is returned only once it is written.
std::optional<JournalEntry> JournalCommands::record() {
    if (!journalUsable(kNotRecorded()))
        return std::nullopt;
    JournalRecording::Shown shown;
    shown.rates = mControls.ratesInUse;
    // With no VAT rate chosen, shown.vatRate keeps the default Shown gives it.
    if (mControls.vatRateMenu->currentIndex() >= 0)
        shown.vatRate = mControls.vatRateMenu->currentData().toDouble();
    shown.currencyName = AccessibleTexts::currencyNameOfRow(mControls.currencyBox->currentText(),
                                                            mControls.ratesInUse->currencyCode());
    // The calculator's focus position is taken as the field the user typed; the other figures were
    // computed from it.
    shown.edited = static_cast<AmountFormulas::Field>(mControls.calculator->PosFocus());
    for (int i = 0; i < AmountFormulas::kFieldCount; ++i)
        shown.texts[i] = mControls.fields[i]->text();
    shown.now = mEnv.now();
    // The texts go in exactly as the fields display them; build reads them and refuses what it
    // cannot record.
    JournalRecording::Built built = JournalRecording::build(shown);
    if (!built.entry) {
        notice(built.refusal);
        return std::nullopt;
    }
    JournalEntry& entry = *built.entry;
    // The summary uses the default locale, and the dialog sits over the calculator window even
    // when the journal window is active.
    RecordDialog dialog(JournalRecording::summary(entry, QLocale()), mControls.window);
    if (mEnv.dialogs->exec(dialog) != QDialog::Accepted)
        return std::nullopt;
    // The reference is set only after the dialog is accepted, so a cancelled dialog writes
    // nothing.
    entry.reference = dialog.reference();
    const JournalStore::Written written = mStore.add(entry);
    if (!written) {
        tellFailure(kNotRecorded(), written);
        return std::nullopt;
    }
    // A journal window that is not open is left alone; it reloads when it is next shown.
    if (mWindow) {
        // The model is reloaded before selecting, so the new entry already has a row when select
        // looks for it.
        mModel->reload();
        mWindow->select(entry.id);
    }
    return entry;
}

QString JournalCommands::proposedFolder() const {
    // A documents folder not made yet (a fresh account) would leave the
    // dialog in the program's working folder: its parent, the home, instead.
    if (mEnv.documentsFolder.isEmpty() || QDir(mEnv.documentsFolder).exists())
        return mEnv.documentsFolder;
    return QFileInfo(mEnv.documentsFolder).absolutePath();
}

// Records first. A cancelled save dialog or a failed PDF write still leaves the entry in the
// journal, and the call returns false.
bool JournalCommands::writeJustificatif() {
    const std::optional<JournalEntry> entry = record();
    if (!entry)
        return false;
    // The proposed path joins the proposed folder with the file name Justificatif derives from the
    // entry.
    const QString proposed = QDir(proposedFolder()).filePath(Justificatif::defaultFileName(*entry));
    const QString path = mEnv.dialogs->saveFileName(dialogParent(), kJustificatifTitle(), proposed,
                                                    kJustificatifFilter());
    if (path.isEmpty())
        return false; // the entry stays recorded
    // An empty string means the file was written; any other text is the reason, shown inside
    // kJustificatifFailed.
    const QString failure = Justificatif::write(*entry, path, mEnv.feedUrl);
    if (!failure.isEmpty()) {
        notice(kJustificatifFailed().arg(failure));
        return false;
    }
    return true;
}

JournalWindow* JournalCommands::showJournal() {
    // When the journal's table cannot be used, the user is told that the journal was not shown,
    // and no window is made.
    if (!journalUsable(JournalWindow::kNotShown()))
        return nullptr;
    // The window is created once and deleted when it closes (WA_DeleteOnClose). mWindow then
    // becomes null, so the next call builds a fresh one with its stored placement.
    if (!mWindow) {
        mModel->reload();
        mWindow = new JournalWindow(*mModel, mEnv.now().date());
        mWindow->setAttribute(Qt::WA_DeleteOnClose);
        WidgetPrefs::GetPrefWindow(mPrefs, JournalWindow::kTitle(), mWindow);
        JournalWindow* window = mWindow;
        // Saves the window's preferences under its title each time it signals closed. The lambda
        // captures its own pointer rather than mWindow.
        connect(window, &JournalWindow::closed, this, [this, window] {
            WidgetPrefs::SetPrefWindow(mPrefs, JournalWindow::kTitle(), window);
        });
        connect(window, &JournalWindow::reopenRequested, this, &JournalCommands::reopen);
        connect(window, &JournalWindow::deleteRequested, this, &JournalCommands::deleteEntry);
        connect(window, &JournalWindow::exportRequested, this, &JournalCommands::exportShown);
        mWindow->select(0);
    } else {
        // An open window is reloaded so entries recorded since it was built appear.
        mModel->reload();
    }
    mWindow->show();
    mWindow->raise();
    mWindow->activateWindow();
    return mWindow;
}

// Every call takes a new ticket before anything else. Even an entry that is not found, or is
// damaged, therefore drops any earlier reopening still waiting for its rates.
bool JournalCommands::reopen(qint64 id) {
    const quint64 ticket = ++mReopenTicket;
    const std::optional<JournalEntry> found = mStore.entry(id);
    if (!found)
        return false;
    const JournalEntry entry = *found;
    // A damaged row keeps only its stored texts, so there is nothing to put back in the
    // calculator.
    if (entry.damaged) {
        notice(kReopenDamaged());
        return false;
    }
    // The date first: the day rule gives the same publication again.
    if (entry.asked.isValid())
        return reopenAt(entry.asked, ticket, [this, entry] { return restore(entry); });
    // An entry made at the latest rates is reopened at that publication when
    // newer rates have come since.
    return reopenAt(QDate(), ticket, [this, entry, ticket] {
        // Runs once the latest rates are in use. If they are still the entry's publication, it
        // restores at once. Otherwise it tells the user and asks for the entry's own publication
        // date under the same ticket, so this second wait is dropped too if another reopening
        // starts.
        if (mControls.ratesInUse->published() == entry.published)
            return restore(entry);
        notice(kReopenLatestMoved().arg(DateText::write(entry.published)));
        return reopenAt(entry.published, ticket, [this, entry] { return restore(entry); });
    });
}

// self guards against the commands being destroyed before the rates arrive, and the ticket check
// drops a callback whose reopening has been replaced. When answered, next runs now and its result
// is returned. When pending, false is returned now, and the later result of next is discarded.
bool JournalCommands::reopenAt(const QDate& day, quint64 ticket, std::function<bool()> next) {
    const QPointer<JournalCommands> self(this);
    const DatedRates::Choice choice = mControls.chooseRatesDate(day, [self, ticket, next] {
        if (self && self->mReopenTicket == ticket)
            next();
    });
    switch (choice) {
    case DatedRates::Choice::Answered:
        return next();
    case DatedRates::Choice::Refused: // the refusal has been told
    case DatedRates::Choice::Pending:
        break;
    }
    return false;
}

// Order matters: the currency and VAT rate are set first, so the amount entered afterwards is
// computed at the entry's rate and VAT rate. The six figures are then compared with the recorded
// ones.
bool JournalCommands::restore(const JournalEntry& entry) {
    const QLocale locale;
    // The menu is searched by ISO code, not by its shown text. A currency not published in the
    // rates now in use has no row.
    const int currencyRow =
        mControls.currencyBox->findData(entry.currencyCode, CurrencyMenu::kCodeRole);
    if (currencyRow < 0) {
        notice(kReopenCurrencyMissing().arg(entry.currencyCode,
                                            DateText::write(mControls.ratesInUse->published())));
        return false;
    }
    mControls.currencyBox->setCurrentIndex(currencyRow);
    // The stored VAT rate is read exactly in the C locale. Each menu item's double is turned into
    // an exact value, and the first item equal to it is chosen.
    const mpq_class vat = AmountText::readExact(entry.vatRate, QLocale::c());
    int vatRow = -1;
    for (int row = 0; row < mControls.vatRateMenu->count() && vatRow < 0; ++row) {
        if (AmountText::exact(mControls.vatRateMenu->itemData(row).toDouble()) == vat)
            vatRow = row;
    }
    if (vatRow < 0) {
        notice(kReopenVatMissing().arg(JournalRecording::vatShown(entry.vatRate, locale)));
        return false;
    }
    mControls.vatRateMenu->setCurrentIndex(vatRow);
    AmountField* typed = mControls.fields[entry.typedField];
    // The typed field gets the focus before the amount is entered, as it had when the user typed
    // it.
    typed->setFocus(Qt::OtherFocusReason);
    // The stored text is in the C form, so it is rewritten in the user's locale before it goes
    // into the calculator.
    mControls.calculator->enter(entry.typedField,
                                JournalRecording::inLocale(entry.typedText, locale));
    QStringList differences;
    // Each field's displayed text is reduced to the plain stored form and compared. Every
    // difference adds one line naming the figure, with the recorded and computed values both
    // written in the user's locale.
    for (int i = 0; i < AmountFormulas::kFieldCount; ++i) {
        const QString shown = JournalRecording::plainFigure(mControls.fields[i]->text(), locale);
        if (shown != entry.figures[i])
            differences << kReopenFigure().arg(
                JournalRecording::figureName(static_cast<AmountFormulas::Field>(i),
                                             entry.currencyCode),
                JournalRecording::displayed(entry.figures[i], locale),
                JournalRecording::displayed(shown, locale));
    }
    // The calculator window comes forward even when a mismatch follows, so the user sees the
    // figures the notice is about.
    mControls.window->raise();
    mControls.window->activateWindow();
    // The recomputed values stay in the calculator; only the notice and the false result report
    // the differences.
    if (!differences.isEmpty()) {
        notice(kReopenMismatch().arg(differences.join(QLatin1Char('\n'))));
        return false;
    }
    return true;
}

// Asks the user to confirm first; then removes the entry, reloads the model and moves the
// selection to a neighbouring row.
bool JournalCommands::deleteEntry(qint64 id) {
    const std::optional<JournalEntry> entry = mStore.entry(id);
    if (!entry)
        return false;
    DialogRequest request;
    request.icon = DialogRequest::Icon::Caution;
    // Shown as plain text (every dialog is): a reference is the user's text.
    const QString reference = entry->reference.isEmpty()
                                  ? entry->currencyCode
                                  : JournalModel::shortened(entry->reference, 80) +
                                        QStringLiteral(", ") + entry->currencyCode;
    // A damaged entry with no valid recording time shows its stored text instead, cut to 40
    // characters.
    const QString recorded =
        entry->recordedAt.isValid()
            ? DateText::write(entry->recordedAt.date()) + QLatin1Char(' ') +
                  entry->recordedAt.time().toString(QStringLiteral("HH:mm"))
            : JournalModel::shortened(entry->stored(JournalEntry::StoredRecordedAt), 40);
    request.message = kConfirmDelete().arg(recorded, reference);
    request.buttons = {kDeleteButton(), kCancelButton()};
    // show returns the index of the button pressed, so only 0 (Supprimer) goes on; Escape maps to
    // Annuler.
    request.cancelButton = 1;
    request.parent = dialogParent();
    if (mEnv.dialogs->show(request) != 0)
        return false;
    // The row is taken before removal so the selection can stay in place. Deleting row 3 of 5
    // selects the entry that moves up into row 3. Deleting row 4 of 5 selects the new last row, 3.
    // When the list becomes empty, rowCount() - 1 is -1, and idAt gives 0.
    const int row = mModel->rowOf(id);
    const JournalStore::Written written = mStore.remove(id);
    if (!written) {
        tellFailure(kNotDeleted(), written);
        return false;
    }
    mModel->reload();
    if (mWindow && row >= 0)
        mWindow->select(mModel->idAt(std::min(row, mModel->rowCount() - 1)));
    return true;
}

bool JournalCommands::exportShown() {
    if (!journalUsable(kNotExported()))
        return false;
    // The proposed file name carries today's date as yyyy-MM-dd.
    const QString proposed = QDir(proposedFolder())
                                 .filePath(kExportFileName().arg(
                                     mEnv.now().date().toString(QStringLiteral("yyyy-MM-dd"))));
    const QString path =
        mEnv.dialogs->saveFileName(dialogParent(), kExportTitle(), proposed, kExportFilter());
    if (path.isEmpty())
        return false;
    // The entries go to the file as they are read: the journal is never
    // held whole.
    const QString failure = JournalExport::write(*mModel, path);
    if (!failure.isEmpty()) {
        // The path is shown with the platform's separators; failure is the export's own reason.
        notice(kNotWritten().arg(QDir::toNativeSeparators(path), failure));
        return false;
    }
    return true;
}
