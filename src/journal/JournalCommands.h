// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AmountFormulas.h"
#include "Environment.h"
#include "JournalEntry.h"
#include "JournalStore.h"

#include <QDate>
#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class AmountCalculator;
class AmountField;
class Database;
class JournalModel;
class JournalWindow;
class PreferencesStore;
class QComboBox;
class QWidget;
class RatesInUse;

// The journal's commands: record the conversion the calculator window shows
// (with its dialog), write its justificatif, show the journal window, and,
// from there, reopen an entry in the calculator window, delete one, export
// those shown. Every message goes through the environment's dialogs.
class JournalCommands : public QObject {
    Q_OBJECT
public:
    // What the calculator window hands over.
    struct Controls {
        QWidget* window = nullptr;
        const RatesInUse* ratesInUse = nullptr;
        QComboBox* vatRateMenu = nullptr;
        QComboBox* currencyBox = nullptr;
        std::array<AmountField*, AmountFormulas::kFieldCount> fields{};
        AmountCalculator* calculator = nullptr;
        // The date control's rule: sets the date whose rates are used (the
        // latest when invalid); false when the day cannot be served.
        std::function<bool(const QDate&)> setRatesDate;
    };

    JournalCommands(const Environment& env, Database& database, PreferencesStore& prefs,
                    const Controls& controls, QObject* parent = nullptr);
    ~JournalCommands() override;

    // Records the conversion shown, after its dialog; the entry recorded,
    // or none (refused, cancelled or not written: the user has been told).
    std::optional<JournalEntry> record();
    // Records the conversion, then writes its justificatif where the user
    // chooses. True when both are done.
    bool writeJustificatif();
    // Opens (or brings forward) the journal window.
    JournalWindow* showJournal();
    // Puts the entry `id` back in the calculator window: its date, currency,
    // VAT rate and typed amount, the figures computed again. True when they
    // are the recorded ones; what differs is told.
    bool reopen(qint64 id);
    // Deletes the entry `id` once the user confirms it. True when deleted.
    bool deleteEntry(qint64 id);
    // Writes the entries the journal window shows as a CSV file where the
    // user chooses. True when written.
    bool exportShown();

    JournalStore& store() { return mStore; }
    JournalWindow* window() const;
    JournalModel* model() const { return mModel.get(); }

    static QString kNotRecorded();
    static QString kNotDeleted();
    static QString kReadOnly();
    static QString kDiskFull();
    static QString kEarlierKept();
    static QString kConfirmDelete();
    static QString kDeleteButton();
    static QString kCancelButton();
    static QString kExportTitle();
    static QString kExportFilter();
    static QString kExportFileName();
    static QString kExportEmpty();
    static QString kNotWritten();
    static QString kJustificatifTitle();
    static QString kJustificatifFilter();
    static QString kJustificatifFailed();
    static QString kReopenVatMissing();
    static QString kReopenCurrencyMissing();
    static QString kReopenLatestMoved();
    static QString kReopenMismatch();
    static QString kReopenFigure();
    static QString kReopenDamaged();
    static QString kDatabaseRefused();
    static QString kDetail();
    static QString kJournalUnusable();
    static QString kStillWorks();
    static QString kNotExported();

private:
    // Where the save dialogs open: the documents folder, or its parent while
    // it does not exist.
    QString proposedFolder() const;
    void notice(const QString& text);
    // Tells why a change of the journal failed.
    void tellFailure(const QString& what, const JournalStore::Written& written);
    // Tells that `what` was not done, when the journal's table cannot be
    // used; false then.
    bool journalUsable(const QString& what);
    // Writes `bytes` to `path` whole, or not at all; "" when written, else why not.
    static QString writeFile(const QString& path, const QByteArray& bytes);
    QWidget* dialogParent() const;

    const Environment& mEnv;
    Database& mDatabase;
    PreferencesStore& mPrefs;
    Controls mControls;
    JournalStore mStore;
    std::unique_ptr<JournalModel> mModel;
    QPointer<JournalWindow> mWindow;
};
