// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AmountFormulas.h"
#include "DatedRates.h"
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
        // The date control's rule: chooses the date whose rates are used (the
        // latest when invalid). Answered when they are in use now, Refused
        // when the day cannot be served (the user has been told), Pending
        // while its history comes: the function given then runs once they
        // are in use, and never when they are refused, cancelled or another
        // day is chosen meanwhile.
        std::function<DatedRates::Choice(const QDate&, std::function<void()>)> chooseRatesDate;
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
    // are the recorded ones; what differs is told. When the day's history
    // has to come first, false for now: the reopening ends once it has come,
    // or is dropped when the history is refused (told), cancelled, or another
    // day or entry is chosen meanwhile.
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
    // Chooses the rates of `day` for the reopening `ticket`, then goes on
    // with `next`: at once (its answer) when they are in use now, once they
    // have come when their history is on its way (false until then), never
    // when refused or once another reopening has replaced this one.
    bool reopenAt(const QDate& day, quint64 ticket, std::function<bool()> next);
    // The reopening's end, once the entry's rates are in use: its currency,
    // VAT rate and typed amount, and the figures compared.
    bool restore(const JournalEntry& entry);
    // Where the save dialogs open: the documents folder, or its parent while
    // it does not exist.
    QString proposedFolder() const;
    void notice(const QString& text);
    // Tells why a change of the journal failed.
    void tellFailure(const QString& what, const JournalStore::Written& written);
    // Tells that `what` was not done, when the journal's table cannot be
    // used; false then.
    bool journalUsable(const QString& what);
    QWidget* dialogParent() const;

    const Environment& mEnv;
    Database& mDatabase;
    PreferencesStore& mPrefs;
    Controls mControls;
    JournalStore mStore;
    std::unique_ptr<JournalModel> mModel;
    QPointer<JournalWindow> mWindow;
    // The latest reopening: one waiting for its rates goes on only while
    // no other has started since.
    quint64 mReopenTicket = 0;
};
