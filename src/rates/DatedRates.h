// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Environment.h"
#include "RateHistory.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QUrl>

class Database;

// The rates of the day the user chooses (an invoice's date): the stored
// history answers under the day rule, and only when its days prove the
// answer (the day's own publication, or the one before it with nothing due
// in between). Otherwise the ECB's 90-day history is fetched when it can
// hold the day, then its whole history, from the same server as the daily
// feed; a file is fetched again only once a later publication is due. A
// history that cannot be stored serves this run from memory.
class DatedRates : public QObject {
    Q_OBJECT
public:
    struct Answer {
        // An invalid `asked` means the latest rates.
        QDate asked;
        // The publication whose rates serve; invalid when refused.
        QDate published;
        // Why the day was refused, in plain French ("" when it was not, or
        // when the choice was simply dropped).
        QString refusal;
        // Something the user should know although the day was answered
        // (the rates could not be kept), "" when nothing.
        QString notice;
        bool refused() const { return asked.isValid() && !published.isValid(); }
    };

    DatedRates(const Environment& env, Database& database, QObject* parent = nullptr);

    // The rates to use for `day` (invalid: the latest). The window keeps
    // answering while a history downloads; a choice made during that wait
    // is dropped.
    Answer choose(const QDate& day);

    bool isBusy() const { return mBusy; }
    // The day whose history is coming (invalid when none).
    QDate asking() const { return mAsking; }
    // Stops the history on its way (download, reading, storing): the day
    // asked is then dropped, nothing of it stored.
    void cancel();

    // The history feeds beside the daily feed at `dailyUrl`.
    static QUrl ninetyDayUrl(const QUrl& dailyUrl);
    static QUrl wholeHistoryUrl(const QUrl& dailyUrl);

    static QString kTooEarly();
    static QString kFuture();
    static QString kNotStoredOffline();
    static QString kNotDownloaded();
    static QString kDownloading();
    static QString kNotHeld();
    static QString kStoring();
    static QString kCancelled();
    static QString kNotKeptReadOnly();
    static QString kNotKeptDiskFull();

Q_SIGNALS:
    // What the status line says while a history downloads; "" at its end.
    void progress(const QString& text);
    // A history starts coming (true) or has come, or was cancelled.
    void busyChanged(bool busy);

private:
    // Whether the Internet can be reached, the window answering meanwhile.
    bool online();
    // Fetches and stores a history feed; "" when done, else why not.
    QString fetch(bool whole);
    // Runs `work` on another thread while the window keeps answering.
    template <typename Work> auto offThread(Work work);
    // Lets the window answer during a long store; false once cancelled.
    bool letWindowAnswer();

    const Environment& mEnv;
    Database& mDatabase;
    RateHistory mHistory;
    bool mBusy = false;
    QDate mAsking;
    std::atomic_bool mCancelled{false};
    // The latest due publication when each file was last read whole.
    QDate mRecentFetchedFor;
    QDate mWholeFetchedFor;
    // Why the history is kept in memory only, told once.
    QString mNotKept;
    bool mNotKeptTold = false;
};
