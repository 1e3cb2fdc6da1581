// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RateChart.h"
#include "RateSeries.h"

#include <QDate>
#include <QDateTime>
#include <QObject>

#include <functional>

class Database;
class PreferencesStore;
class RatesInUse;

// The logic of the rate-history window: the chosen currency's series over
// the span chosen (kept as the preference `RateChartRange`), read from the
// stored history (TauxBCEHisto), drawn anew whenever the rates in use change.
// A span the history lacks part of is fetched once, by the history download
// the date choice uses; what still lacks is said in words.
class RateChartModel : public QObject, public RateChartSource {
    Q_OBJECT
public:
    struct Hooks {
        // The current date and time.
        std::function<QDateTime()> now;
        // Fetches the history that holds `day`, then calls `done` with ""
        // when it came, else why not, in words (at once or later).
        std::function<void(const QDate& day, std::function<void(const QString& failure)> done)>
            fetchHistory;
        // Asks the main window for the rates of `day`.
        std::function<void(const QDate& day)> askDate;
    };

    RateChartModel(Database& database, PreferencesStore& prefs, const RatesInUse& inUse,
                   Hooks hooks, QObject* parent = nullptr);

    const RateChartPicture& picture() const override { return mPicture; }
    void chooseSpan(int index) override;
    qsizetype nearest(const QDate& day) const override { return mSeries.nearest(day); }
    QString dateText(qsizetype index) const override;
    QString rateText(qsizetype index) const override { return mSeries.rateText(index); }
    QString dayText(qsizetype index) const override { return mSeries.dayText(index); }
    void askDate(const QDate& day) override;

    // Reads the history again and redraws.
    void reread();
    // Whether it follows the rates in use (while the window is shown); when
    // it starts following again, it reads the history again.
    void setFollowing(bool following);
    const RateSeries& series() const { return mSeries; }
    RateSeries::Span span() const { return mSpan; }
    // The publication days the span lacks (none in the future).
    const QList<QDate>& missingDays() const { return mMissing; }

    static inline const QString kRangeKey = QStringLiteral("RateChartRange");

    static QString kHeading();
    static QString kMissing();
    static QString kNoCurrency();

private:
    // Fetches the missing days, once for each publication due.
    void fetchMissing();
    void makePicture(const QString& name);

    Database& mDatabase;
    PreferencesStore& mPrefs;
    const RatesInUse& mInUse;
    Hooks mHooks;
    RateSeries::Span mSpan;
    RateSeries mSeries;
    QList<QDate> mMissing;
    RateChartPicture mPicture;
    // The publication due and the earliest day asked when the history was
    // last fetched, and why it failed ("" when it came).
    QDate mFetchedFor;
    QDate mFetchedFrom;
    QString mFetchFailure;
    bool mFetchQueued = false;
    bool mFollowing = true;
};
