// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Environment.h"
#include "RateHistory.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QUrl>

class DBTools;

// The rates of the day the user chooses (an invoice's date): the stored
// history answers under the day rule; when the day's publication may be
// missing from it, the ECB's 90-day history is fetched for a day of the last
// 90 days, its whole history (once a run) for an older one, from the same
// server as the daily feed.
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
        bool refused() const { return asked.isValid() && !published.isValid(); }
    };

    DatedRates(const Environment& env, DBTools& database, QObject* parent = nullptr);

    // The rates to use for `day` (invalid: the latest). The window keeps
    // answering while a history downloads; a choice made during that wait
    // is dropped.
    Answer choose(const QDate& day);

    bool isBusy() const { return mBusy; }

    // The history feeds beside the daily feed at `dailyUrl`.
    static QUrl ninetyDayUrl(const QUrl& dailyUrl);
    static QUrl wholeHistoryUrl(const QUrl& dailyUrl);

    static QString kTooEarly();
    static QString kFuture();
    static QString kNotStoredOffline();
    static QString kNotDownloaded();
    static QString kNotPublished();
    static QString kDownloading();

Q_SIGNALS:
    // What the status line says while a history downloads; "" at its end.
    void progress(const QString& text);

private:
    // Fetches and stores a history feed; "" when done, else why not.
    QString fetch(bool whole);

    const Environment& mEnv;
    DBTools& mDatabase;
    RateHistory mHistory;
    bool mBusy = false;
    bool mFetchedRecent = false;
    bool mFetchedWhole = false;
};
