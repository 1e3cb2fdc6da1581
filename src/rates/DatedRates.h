// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Environment.h"
#include "RateHistory.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>

#include <future>

class Database;
class FeedDownload;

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
        // The history is coming: the answer will come through answered().
        bool pending = false;
        bool refused() const { return !pending && asked.isValid() && !published.isValid(); }
    };

    // Where a choice of day stands for the command that made it: the day's
    // rates are in use, the day was refused (the user has been told, or the
    // choice was dropped), or its history is coming.
    enum class Choice { Answered, Refused, Pending };

    DatedRates(const Environment& env, Database& database, QObject* parent = nullptr);
    ~DatedRates() override;

    // The rates to use for `day` (invalid: the latest), when the stored
    // history proves them or the day is refused outright. Otherwise a
    // pending answer: the connectivity check and the histories' downloads
    // run while the event loop does (isBusy()), and answered() tells the
    // answer. A choice made during that wait is dropped.
    Answer choose(const QDate& day);

    bool isBusy() const { return mBusy; }
    // The day whose history is coming (invalid when none).
    QDate asking() const { return mAsking; }
    // Stops the history on its way (download, reading, storing): the day
    // asked is then dropped, nothing of it stored.
    void cancel();
    // Cancels as cancel() does and waits for the reading and the store on
    // their thread to end, which they do at their next look at the cancel
    // (every few tens of milliseconds); the store's transaction is rolled
    // back and the choice is dropped before this returns. For the program's
    // end: what is written after it finds no store holding the database.
    void stop();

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
    // The answer to the pending choice (dropped, without rates nor refusal,
    // when the history was cancelled).
    void answered(const DatedRates::Answer& answer);
    // What the status line says while a history downloads; "" at its end.
    void progress(const QString& text);
    // A history starts coming (true) or has come, or was cancelled.
    void busyChanged(bool busy);

private:
    // What the reading and the store on their thread come to.
    struct Work {
        QString refusal;
        RateHistory::Stored stored{RateHistory::Stored::Result::ReadOnly, {}};
        // The days read, when they must be kept in memory.
        QList<RateHistory::Day> days;
    };
    // The steps of a pending choice: the connectivity check's answer, each
    // history's download (the 90-day one, then the whole one), its reading
    // and store, and the answer.
    void checked(bool online);
    void nextFetch();
    void fetch(bool whole);
    void downloaded(bool received);
    void worked(Work work);
    void conclude();
    // The answer with the rates of `published`, and the notice still to tell.
    Answer publishedAnswer(Answer answer, const QDate& published);
    // Lets the window answer during a long store; false once cancelled.
    bool letWindowAnswer();

    const Environment& mEnv;
    Database& mDatabase;
    RateHistory mHistory;
    bool mBusy = false;
    QDate mAsking;
    std::atomic_bool mCancelled{false};
    // The pending choice: when it was asked, the latest publication due
    // then, whether the 90-day history can hold it, the history coming
    // (0: the 90-day one, 1: the whole one), offline, why it failed.
    QDateTime mAskedAt;
    QDate mDue;
    bool mRecentHolds = false;
    int mStep = 0;
    bool mOffline = false;
    QString mFailure;
    // True once busyChanged(true) has told that a history is coming.
    bool mComing = false;
    FeedDownload* mDownload = nullptr;
    std::future<Work> mWork;
    QTimer mWorkWatch;
    // The latest due publication when each file was last read whole.
    QDate mRecentFetchedFor;
    QDate mWholeFetchedFor;
    // Why the history is kept in memory only, told once.
    QString mNotKept;
    bool mNotKeptTold = false;
};
