// SPDX-License-Identifier: GPL-3.0-or-later
#include "RateChartModel.h"

#include "Database.h"
#include "DateText.h"
#include "PreferencesStore.h"
#include "RateCalendar.h"
#include "RatesInUse.h"
#include "Texts.h"

#include <QPointer>
#include <QSet>
#include <QSqlQuery>
#include <QTimer>

namespace {

// Builds the rate chart's picture for the currency in use. It reads that currency's stored ECB
// rates over the chosen span from TauxBCEHisto, lists the working days that are due but not
// stored, and hands the earliest one to the fetchHistory hook, rereading when the hook answers.
// reread refreshes everything: it runs at construction, on a span change, when following starts,
// and on each RatesInUse::changed while following. mFetchQueued, mFetchedFor and mFetchedFrom keep
// the same due publication from being fetched twice. makePicture ends every reread and calls
// pictureChanged when it is set.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// An empty or non-ISO value gives an invalid QDate.
QDate dateOf(const QVariant& value) {
    return QDate::fromString(value.toString(), Qt::ISODate);
}

// The first value of a one-row statement bound to `values`.
QVariant single(QSqlDatabase& db, const QString& statement, const QVariantList& values) {
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(statement);
    for (qsizetype i = 0; i < values.size(); ++i)
        query.bindValue(int(i), values.at(i));
    // A failed statement or an empty result gives an invalid QVariant, so callers' toString() and
    // toInt() yield "" and 0.
    if (!query.exec() || !query.next())
        return {};
    return query.value(0);
}

} // namespace

// %1 is the currency's full name, or its code when no name is stored; %2 is the code.
QString RateChartModel::kHeading() {
    return Texts::get("RateChartModel.kHeading", "%1 (%2) pour 1 €");
}
// %1 is the number of missing days, %2 the first and %3 the last, in the order of mMissing.
QString RateChartModel::kMissing() {
    return Texts::get("RateChartModel.kMissing",
                      "Les taux BCE de %1 jours de publication entre le %2 et le %3 ne sont pas "
                      "enregistrés : le graphique montre ceux qui le sont.");
}
QString RateChartModel::kNoCurrency() {
    return Texts::get("RateChartModel.kNoCurrency", "Aucune devise n'est choisie.");
}

// The span comes from its stored number, Quarter when none is stored.
RateChartModel::RateChartModel(Database& database, PreferencesStore& prefs, const RatesInUse& inUse,
                               Hooks hooks, QObject* parent)
    : QObject(parent), mDatabase(database), mPrefs(prefs), mInUse(inUse), mHooks(std::move(hooks)),
      mSpan(RateSeries::spanFromNumber(prefs.GetPrefNumber(kRangeKey, RateSeries::Quarter))) {
    // While not following, changes to the rates in use are ignored; setFollowing catches up when
    // following resumes.
    connect(&mInUse, &RatesInUse::changed, this, [this] {
        if (mFollowing)
            reread();
    });
    reread();
}

// reread runs before mFollowing is set. A fetch it queues runs later, from the timer, and by then
// it sees the new value.
void RateChartModel::setFollowing(bool following) {
    if (following && !mFollowing)
        reread();
    mFollowing = following;
}

void RateChartModel::chooseSpan(int index) {
    // An index outside the list of spans falls back to the current span and so changes nothing.
    const RateSeries::Span span = RateSeries::spans().value(index, mSpan);
    if (span == mSpan)
        return;
    mSpan = span;
    mPrefs.SetPrefNumber(kRangeKey, span);
    reread();
}

void RateChartModel::askDate(const QDate& day) {
    // Invalid days, such as those from an empty index, and a missing hook are both ignored.
    if (day.isValid() && mHooks.askDate)
        mHooks.askDate(day);
}

void RateChartModel::reread() {
    const QString code = mInUse.currencyCode();
    // The now hook lets the clock be replaced; otherwise the system time is used.
    const QDateTime now = mHooks.now ? mHooks.now() : QDateTime::currentDateTime();
    QSqlDatabase& db = mDatabase.db();
    QString name;
    QDate stoppedOn;
    if (!code.isEmpty()) {
        name = single(db, QStringLiteral("SELECT NomComplet FROM NomMonnaies WHERE IsoCode = ?"),
                      {code})
                   .toString();
        // A currency the latest stored day lacks (no longer published) is
        // charted up to its last day. Both first looks follow the primary key.
        const QVariant latest =
            single(db, QStringLiteral("SELECT max(Date) FROM TauxBCEHisto"), {});
        if (!latest.isNull() &&
            single(
                db,
                QStringLiteral("SELECT count(*) FROM TauxBCEHisto WHERE Date = ? AND IsoCode = ?"),
                {latest, code})
                    .toInt() == 0) {
            // An invalid date when the code has no stored row at all; daysOf then receives it as
            // it is.
            stoppedOn = dateOf(
                single(db, QStringLiteral("SELECT max(Date) FROM TauxBCEHisto WHERE IsoCode = ?"),
                       {code}));
        }
    }
    const RateSeries::Days days = RateSeries::daysOf(mSpan, now.date(), mInUse.asked(), stoppedOn);

    // Every stored day of the span, with the currency's rate when it has
    // one: one pass over the primary key, one row a day.
    QList<QDate> dates;
    QList<double> values;
    QSet<QDate> stored;
    if (!code.isEmpty()) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        // GROUP BY yields one row for each stored day in the span. The CASE keeps only this code's
        // rate, so a day that lacks the currency gives NULL.
        query.prepare(QStringLiteral(
            "SELECT Date, max(CASE WHEN IsoCode = ? THEN Rate END) FROM TauxBCEHisto "
            "WHERE Date BETWEEN ? AND ? GROUP BY Date ORDER BY Date"));
        query.bindValue(0, code);
        // Dates are bound in the same yyyy-MM-dd text that dateOf reads back.
        query.bindValue(1, days.first.toString(kDateFormat));
        query.bindValue(2, days.last.toString(kDateFormat));
        if (query.exec()) {
            while (query.next()) {
                const QDate day = dateOf(query.value(0));
                stored.insert(day);
                const QVariant rate = query.value(1);
                const double value = rate.toDouble();
                // A null or out-of-range rate leaves the day out of the series, but the day still
                // counts as stored and is not reported missing.
                if (!rate.isNull() && value >= ExchangeRate::kMin && value <= ExchangeRate::kMax) {
                    dates.append(day);
                    values.append(value);
                }
            }
        }
    }
    mSeries = RateSeries(code, days, std::move(dates), std::move(values));

    // The publications due in the span that no stored day holds.
    mMissing.clear();
    const QDate due = RateCalendar::latestDueRateDay(now);
    if (!code.isEmpty()) {
        // The scan stops at the earlier of the span's last day and the latest due day, so
        // publications not yet due are never listed.
        for (QDate day = days.first; day <= days.last && day <= due; day = day.addDays(1)) {
            if (RateCalendar::isTargetWorkingDay(day) && !stored.contains(day))
                mMissing.append(day);
        }
    }
    // Fetched once for each publication due, unless an earlier day lacks.
    if (!mMissing.isEmpty() && mHooks.fetchHistory && !mFetchQueued &&
        (mFetchedFor != due || mMissing.first() < mFetchedFrom)) {
        mFetchQueued = true;
        // After the window has drawn what is stored.
        QTimer::singleShot(0, this, &RateChartModel::fetchMissing);
    }
    makePicture(name);
}

QString RateChartModel::dateText(qsizetype index) const {
    return DateText::write(mSeries.dates().value(index));
}

void RateChartModel::fetchMissing() {
    // Cleared first, so that the reread after the answer may queue again.
    mFetchQueued = false;
    if (mMissing.isEmpty() || !mFollowing)
        return;
    const QDateTime now = mHooks.now ? mHooks.now() : QDateTime::currentDateTime();
    // Recorded before the hook runs, so the reread it triggers already sees this due day and
    // start.
    mFetchedFor = RateCalendar::latestDueRateDay(now);
    mFetchedFrom = mMissing.first();
    mHooks.fetchHistory(mMissing.first(),
                        [model = QPointer<RateChartModel>(this)](const QString& failure) {
                            // The QPointer turns an answer that comes after the model is gone into
                            // a no-op.
                            if (!model)
                                return;
                            model->mFetchFailure = failure;
                            model->reread();
                        });
}

void RateChartModel::makePicture(const QString& name) {
    RateChartPicture picture;
    const QString code = mSeries.code();
    if (!code.isEmpty())
        picture.heading = kHeading().arg(name.isEmpty() ? code : name, code);
    for (const RateSeries::Span span : RateSeries::spans())
        picture.spanNames.append(RateSeries::spanName(span));
    // -1 when mSpan is not among RateSeries::spans().
    picture.span = int(RateSeries::spans().indexOf(mSpan));
    picture.first = mSeries.days().first;
    picture.last = mSeries.days().last;
    picture.dates = mSeries.dates();
    const QLocale locale;
    picture.values = mSeries.values();
    for (const RateSeries::Stretch& stretch : mSeries.stretches())
        picture.stretches.append({stretch.begin, stretch.end});
    // -1 when the published day of the rates in use is not among the charted dates.
    picture.marked = picture.dates.indexOf(mInUse.published());
    picture.lowest = mSeries.lowest();
    picture.highest = mSeries.highest();
    picture.latest = mSeries.latest();
    if (code.isEmpty()) {
        picture.lines = QStringList{kNoCurrency()};
        picture.summary = kNoCurrency();
    } else {
        picture.lines = mSeries.isEmpty()
                            ? QStringList{RateSeries::kNoDay()}
                            : QStringList{mSeries.lowestLine(locale), mSeries.highestLine(locale),
                                          mSeries.latestLine(locale)};
        picture.summary = mSeries.summary(name, mSpan, locale);
    }
    // The notice is shown only while days are still missing, a failure text is held and no fetch
    // is pending, so a queued retry hides it.
    if (!mMissing.isEmpty() && !mFetchFailure.isEmpty() && !mFetchQueued) {
        picture.notice = kMissing().arg(QString::number(mMissing.size()),
                                        DateText::write(mMissing.first(), locale),
                                        DateText::write(mMissing.last(), locale)) +
                         QLatin1Char('\n') + mFetchFailure;
    }
    mPicture = std::move(picture);
    // pictureChanged is a plain callable, called only when one is set.
    if (pictureChanged)
        pictureChanged();
}
