// SPDX-License-Identifier: GPL-3.0-or-later
#include "DatedRates.h"

#include "DBTools.h"
#include "DateText.h"
#include "FeedDownload.h"
#include "RateRefresh.h"
#include "Texts.h"

#include <QLocale>

namespace {

// The days the 90-day history holds, counted back from today.
constexpr qint64 kRecentDays = 90;

QString shortDate(const QDate& day) {
    return DateText::write(day);
}

} // namespace

QString DatedRates::kTooEarly() {
    return Texts::get("DatedRates.kTooEarly",
                      "Les taux de change de la BCE commencent le 04/01/1999 : le %1 est "
                      "antérieur.");
}
QString DatedRates::kFuture() {
    return Texts::get("DatedRates.kFuture",
                      "Le %1 est dans le futur : la BCE n'a pas encore publié ses taux.");
}
QString DatedRates::kNotStoredOffline() {
    return Texts::get("DatedRates.kNotStoredOffline",
                      "Les taux BCE du %1 ne sont pas enregistrés et vous n'êtes pas connecté à "
                      "Internet pour les télécharger.");
}
QString DatedRates::kNotDownloaded() {
    return Texts::get("DatedRates.kNotDownloaded",
                      "Les taux BCE du %1 n'ont pas pu être téléchargés : %2.");
}
QString DatedRates::kNotPublished() {
    return Texts::get("DatedRates.kNotPublished", "La BCE n'a publié aucun taux au %1 ou avant.");
}
QString DatedRates::kDownloading() {
    return Texts::get("DatedRates.kDownloading", "Téléchargement de l'historique des taux BCE… %1");
}

DatedRates::DatedRates(const Environment& env, DBTools& database, QObject* parent)
    : QObject(parent), mEnv(env), mDatabase(database), mHistory(database) {}

QUrl DatedRates::ninetyDayUrl(const QUrl& dailyUrl) {
    return dailyUrl.resolved(QUrl(QStringLiteral("eurofxref-hist-90d.xml")));
}

QUrl DatedRates::wholeHistoryUrl(const QUrl& dailyUrl) {
    return dailyUrl.resolved(QUrl(QStringLiteral("eurofxref-hist.xml")));
}

DatedRates::Answer DatedRates::choose(const QDate& day) {
    Answer answer{day, QDate(), QString()};
    if (!day.isValid() || mBusy)
        return answer;
    const QDateTime now = mEnv.now();
    const QDate today = now.date();
    if (day < RateHistory::firstDay()) {
        answer.refusal = kTooEarly().arg(shortDate(day));
        return answer;
    }
    if (day > today) {
        answer.refusal = kFuture().arg(shortDate(day));
        return answer;
    }
    std::optional<RateHistory::Rates> rates = mHistory.ratesFor(day, now);
    if (rates && rates->certain) {
        answer.published = rates->published;
        return answer;
    }
    // The day's publication may be missing: the history that holds it, once
    // a run (what it did not hold was not published).
    const bool whole = day.daysTo(today) >= kRecentDays;
    const bool fetched = whole ? mFetchedWhole : (mFetchedRecent || mFetchedWhole);
    if (!fetched) {
        mBusy = true;
        const bool online = mEnv.connectivityCheck && mEnv.connectivityCheck();
        const QString failure = online ? fetch(whole) : QString();
        mBusy = false;
        if (!online) {
            answer.refusal = kNotStoredOffline().arg(shortDate(day));
            return answer;
        }
        if (!failure.isEmpty()) {
            answer.refusal = kNotDownloaded().arg(shortDate(day), failure);
            return answer;
        }
        rates = mHistory.ratesFor(day, now);
    }
    if (!rates) {
        answer.refusal = kNotPublished().arg(shortDate(day));
        return answer;
    }
    answer.published = rates->published;
    return answer;
}

QString DatedRates::fetch(bool whole) {
    const QUrl url = whole ? wholeHistoryUrl(mEnv.feedUrl) : ninetyDayUrl(mEnv.feedUrl);
    const FeedDownload::Limits limits =
        whole ? FeedDownload::Limits{mEnv.maxHistoryBytes, mEnv.historyTimeoutMs}
              : FeedDownload::Limits{mEnv.maxFeedBytes, mEnv.downloadTimeoutMs};
    const QLocale locale;
    Q_EMIT progress(kDownloading().arg(QString()));
    FeedDownload download(mEnv);
    const std::optional<QByteArray> body =
        download.get(url, limits, [this, &locale](qint64 received, qint64 total) {
            Q_EMIT progress(
                kDownloading().arg(total > 0 ? QStringLiteral("%1 %").arg(received * 100 / total)
                                             : locale.formattedDataSize(received)));
        });
    Q_EMIT progress(QString());
    if (!body)
        return download.failure();
    const RateHistory::Feed feed = RateHistory::read(*body, mEnv.now());
    if (!feed.refusal.isEmpty())
        return feed.refusal;
    // The failure itself has been reported by the store.
    if (!mHistory.store(feed.days))
        return RateRefresh::kDatabaseFailure();
    (whole ? mFetchedWhole : mFetchedRecent) = true;
    return QString();
}
