// SPDX-License-Identifier: GPL-3.0-or-later
#include "DatedRates.h"

#include "Database.h"
#include "DateText.h"
#include "FeedDownload.h"
#include "RateCalendar.h"
#include "RateRefresh.h"
#include "Texts.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLocale>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>

#include <chrono>
#include <future>

namespace {

// The days the 90-day history holds: its last publication and the 89 days
// before it.
constexpr qint64 kRecentDays = 90;

// The publication whose rates serve for `day`: the day itself on a TARGET
// working day, else the last one before it.
QDate publicationFor(QDate day) {
    while (!RateCalendar::isTargetWorkingDay(day))
        day = day.addDays(-1);
    return day;
}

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
QString DatedRates::kDownloading() {
    return Texts::get("DatedRates.kDownloading", "Téléchargement de l'historique des taux BCE… %1");
}

QString DatedRates::kNotHeld() {
    return Texts::get("DatedRates.kNotHeld",
                      "Les taux BCE du %1 ne figurent pas dans les historiques que le serveur de "
                      "la BCE a envoyés : ils ne sont pas utilisés.");
}
QString DatedRates::kStoring() {
    return Texts::get("DatedRates.kStoring", "Enregistrement de l'historique des taux BCE…");
}
QString DatedRates::kCancelled() {
    return Texts::get("DatedRates.kCancelled", "Téléchargement de l'historique annulé.");
}
QString DatedRates::kNotKeptReadOnly() {
    return Texts::get("DatedRates.kNotKeptReadOnly",
                      "Les taux BCE ont été téléchargés mais ne peuvent pas être enregistrés : la "
                      "base de données est en lecture seule. Ils servent jusqu'à la fermeture de "
                      "Vantelo.");
}
QString DatedRates::kNotKeptDiskFull() {
    return Texts::get("DatedRates.kNotKeptDiskFull",
                      "Les taux BCE ont été téléchargés mais ne peuvent pas être enregistrés : le "
                      "disque est plein. Ils servent jusqu'à la fermeture de Vantelo.");
}

DatedRates::DatedRates(const Environment& env, Database& database, QObject* parent)
    : QObject(parent), mEnv(env), mDatabase(database), mHistory(database) {}

QUrl DatedRates::ninetyDayUrl(const QUrl& dailyUrl) {
    return dailyUrl.resolved(QUrl(QStringLiteral("eurofxref-hist-90d.xml")));
}

QUrl DatedRates::wholeHistoryUrl(const QUrl& dailyUrl) {
    return dailyUrl.resolved(QUrl(QStringLiteral("eurofxref-hist.xml")));
}

void DatedRates::cancel() {
    if (mBusy)
        mCancelled = true;
}

DatedRates::Answer DatedRates::choose(const QDate& day) {
    Answer answer{day, QDate(), QString(), QString()};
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
    if (!rates || !rates->certain) {
        if (!online()) {
            answer.refusal = kNotStoredOffline().arg(shortDate(day));
            return answer;
        }
        // The 90-day history when it can hold the day's publication, then
        // the whole one; a file read since the latest due publication has
        // nothing new to bring.
        const QDate due = RateCalendar::latestDueRateDay(now);
        const bool recentHolds = publicationFor(day) > due.addDays(-kRecentDays);
        mBusy = true;
        mAsking = day;
        mCancelled = false;
        Q_EMIT busyChanged(true);
        QString failure;
        for (const bool whole : {false, true}) {
            QDate& fetchedFor = whole ? mWholeFetchedFor : mRecentFetchedFor;
            if ((!whole && !recentHolds) || fetchedFor == due)
                continue;
            failure = fetch(whole);
            if (!failure.isEmpty() || mCancelled)
                break;
            fetchedFor = due;
            rates = mHistory.ratesFor(day, now);
            if (rates && rates->certain)
                break;
        }
        mBusy = false;
        mAsking = QDate();
        Q_EMIT busyChanged(false);
        if (mCancelled) {
            mCancelled = false;
            Q_EMIT progress(kCancelled());
            return answer; // dropped, as the user asked
        }
        if (!failure.isEmpty()) {
            answer.refusal = kNotDownloaded().arg(shortDate(day), failure);
            return answer;
        }
        if (!rates || !rates->certain) {
            answer.refusal = kNotHeld().arg(shortDate(day));
            return answer;
        }
    }
    answer.published = rates->published;
    if (!mNotKept.isEmpty() && !std::exchange(mNotKeptTold, true))
        answer.notice = mNotKept;
    return answer;
}

bool DatedRates::online() {
    if (!mEnv.connectivityCheck)
        return false;
    // The answer may come after this wait is over (the application quit
    // meanwhile): it then finds no one.
    auto told = std::make_shared<std::optional<bool>>();
    QEventLoop loop;
    QPointer<QEventLoop> waiting(&loop);
    mEnv.connectivityCheck([told, waiting](bool online) {
        *told = online;
        if (waiting)
            waiting->quit();
    });
    if (!told->has_value())
        loop.exec();
    return told->value_or(false);
}

template <typename Work> auto DatedRates::offThread(Work work) {
    auto result = std::async(std::launch::async, std::move(work));
    while (result.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return result.get();
}

bool DatedRates::letWindowAnswer() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !mCancelled;
}

QString DatedRates::fetch(bool whole) {
    const QUrl url = whole ? wholeHistoryUrl(mEnv.feedUrl) : ninetyDayUrl(mEnv.feedUrl);
    const FeedDownload::Limits limits =
        whole ? FeedDownload::Limits{mEnv.maxHistoryBytes, mEnv.historyTimeoutMs}
              : FeedDownload::Limits{mEnv.maxFeedBytes, mEnv.downloadTimeoutMs};
    const QLocale locale;
    Q_EMIT progress(kDownloading().arg(QString()));
    FeedDownload download(mEnv);
    connect(
        &download, &FeedDownload::progress, this, [this, &locale](qint64 received, qint64 total) {
            Q_EMIT progress(
                kDownloading().arg(total > 0 ? QStringLiteral("%1 %").arg(received * 100 / total)
                                             : locale.formattedDataSize(received)));
        });
    std::optional<QByteArray> body;
    {
        QEventLoop loop;
        bool ended = false;
        connect(&download, &FeedDownload::finished, &loop, [&](bool received) {
            ended = true;
            if (received)
                body = download.takeBody();
            loop.quit();
        });
        // Asked now and then, as the download asks whether to stop.
        QTimer watch;
        connect(&watch, &QTimer::timeout, &download, [this, &download] {
            if (mCancelled)
                download.cancel();
        });
        watch.start(20);
        download.start(url, limits);
        loop.exec();
        if (!ended) {
            // The loop was left because the application is quitting.
            download.cancel();
            mCancelled = true;
        }
    }
    if (!body || mCancelled) {
        Q_EMIT progress(QString());
        return mCancelled ? QString() : download.failure();
    }
    // Read and stored on another thread, on a connection of its own: the
    // window keeps answering, and its own writes (preferences, the daily
    // rates) never join or end the store's transaction, they wait for its
    // end at most. The days read are made and freed there too.
    const QDateTime now = mEnv.now();
    using Result = RateHistory::Stored::Result;
    struct Outcome {
        QString refusal;
        RateHistory::Stored stored{Result::ReadOnly, {}};
    };
    // Opened as the window's connection is, with its bound on the file's size.
    QSqlDatabase& main = mDatabase.db();
    const QString name = main.databaseName();
    const QString options = main.connectOptions();
    QSqlQuery bound(main);
    const qint64 maxPages = bound.exec(QStringLiteral("PRAGMA max_page_count")) && bound.next()
                                ? bound.value(0).toLongLong()
                                : 0;
    bound.finish();
    const bool writable = !mDatabase.isReadOnly();
    const Outcome outcome = offThread([&] {
        Outcome result;
        const RateHistory::Feed feed = RateHistory::read(*body, now, &mCancelled);
        result.refusal = feed.refusal;
        if (!feed.refusal.isEmpty() || mCancelled || !writable)
            return result;
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT progress(kStoring()); }, Qt::QueuedConnection);
        const QString connection = QStringLiteral("vantelo-history-store");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setConnectOptions(options);
            db.setDatabaseName(name);
            if (db.open()) {
                QSqlQuery pragma(db);
                if (maxPages > 0)
                    pragma.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(maxPages));
                result.stored =
                    RateHistory::storeOn(db, feed.days, [this] { return !mCancelled.load(); });
            } else {
                result.stored = {Result::Failed, db.lastError().text()};
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(connection);
        return result;
    });
    if (mCancelled || !outcome.refusal.isEmpty()) {
        Q_EMIT progress(QString());
        return mCancelled ? QString() : outcome.refusal;
    }
    RateHistory::Stored stored = outcome.stored;
    if (stored.result == Result::Failed)
        mHistory.reportFailure(stored);
    if (stored.result == Result::ReadOnly || stored.result == Result::DiskFull) {
        // Downloaded but not kept: the rates serve this run from memory,
        // and are not downloaded again for each day asked.
        mNotKept = stored.result == Result::ReadOnly ? kNotKeptReadOnly() : kNotKeptDiskFull();
        mNotKeptTold = false;
        if (mHistory.keepInMemory()) {
            const RateHistory::Feed feed =
                offThread([&] { return RateHistory::read(*body, now, &mCancelled); });
            stored = mHistory.store(feed.days, [this] { return letWindowAnswer(); });
        }
    }
    Q_EMIT progress(QString());
    switch (stored.result) {
    case Result::Done:
    case Result::Cancelled:
        return QString();
    case Result::Refused:
        return stored.reason;
    case Result::ReadOnly:
    case Result::DiskFull:
        return mNotKept;
    case Result::Failed:
        break;
    }
    // The failure itself has been reported by the store.
    return RateRefresh::kDatabaseFailure();
}
