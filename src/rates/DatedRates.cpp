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

namespace {

// The days the 90-day history holds: its last publication and the 89 days
// before it.
constexpr qint64 kRecentDays = 90;

// The publication whose rates serve for `day`: the day itself on a TARGET
// working day, else the last one before it.
QDate publicationFor(QDate day) {
    // Steps back one day at a time until a TARGET working day. A Sunday goes back to Saturday,
    // then to Friday when Friday is a working day.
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
    : QObject(parent), mEnv(env), mDatabase(database), mHistory(database) {
    // The worker's future is polled every 10 ms on this object's thread, so worked() always runs
    // here and never on the worker thread.
    mWorkWatch.setInterval(10);
    connect(&mWorkWatch, &QTimer::timeout, this, [this] {
        if (mWork.valid() && mWork.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            mWorkWatch.stop();
            // get() consumes the future, so mWork is no longer valid afterwards and the poll
            // cannot deliver it twice.
            worked(mWork.get());
        }
    });
}

DatedRates::~DatedRates() {
    // The reading and the store on their thread use this object to their end.
    mCancelled = true;
    if (mWork.valid())
        mWork.wait();
}

QUrl DatedRates::ninetyDayUrl(const QUrl& dailyUrl) {
    // resolved() replaces the last path segment of the daily feed's URL, so the history files are
    // fetched from the same directory.
    return dailyUrl.resolved(QUrl(QStringLiteral("eurofxref-hist-90d.xml")));
}

QUrl DatedRates::wholeHistoryUrl(const QUrl& dailyUrl) {
    return dailyUrl.resolved(QUrl(QStringLiteral("eurofxref-hist.xml")));
}

void DatedRates::cancel() {
    // Nothing is asked when not busy. Otherwise the conclusion still comes through checked(),
    // downloaded() or worked(), which see mCancelled and conclude with no refusal.
    if (!mBusy)
        return;
    mCancelled = true;
    if (mDownload)
        mDownload->cancel();
}

void DatedRates::stop() {
    cancel();
    // Only a download or a connectivity check is pending, and cancel() has already told it to end.
    if (!mWork.valid())
        return;
    // Waits on this thread for the reading or the store, then runs worked() at once instead of on
    // the next poll.
    mWork.wait();
    mWorkWatch.stop();
    // Ends the choice as a cancel does: dropped, nothing kept.
    worked(mWork.get());
}

DatedRates::Answer DatedRates::choose(const QDate& day) {
    Answer answer{day, QDate(), QString(), QString()};
    // An invalid day, or a day asked while another is pending, gives an answer with no date, no
    // refusal and no pending flag.
    if (!day.isValid() || mBusy)
        return answer;
    const QDateTime now = mEnv.now();
    const QDate today = now.date();
    // The checks are cheapest first. Only a day that is not already held with certainty may need
    // the network.
    if (day < RateHistory::firstDay()) {
        answer.refusal = kTooEarly().arg(shortDate(day));
        return answer;
    }
    if (day > today) {
        answer.refusal = kFuture().arg(shortDate(day));
        return answer;
    }
    const std::optional<RateHistory::Rates> rates = mHistory.ratesFor(day, now);
    if (rates && rates->certain)
        return publishedAnswer(answer, rates->published);
    // No check function counts as offline, so nothing is downloaded.
    if (!mEnv.connectivityCheck) {
        answer.refusal = kNotStoredOffline().arg(shortDate(day));
        return answer;
    }
    // From here on the answer comes through answered().
    mBusy = true;
    // Every per-request field is reset here, because conclude() clears only some of them, and
    // mOffline and mFailure must not leak from the last request.
    mComing = false;
    mAsking = day;
    mAskedAt = now;
    mCancelled = false;
    mOffline = false;
    mFailure.clear();
    // QPointer keeps a check that answers after this object is destroyed from calling into it.
    const QPointer<DatedRates> self(this);
    mEnv.connectivityCheck([self](bool online) {
        if (self)
            self->checked(online);
    });
    answer.pending = true;
    return answer;
}

DatedRates::Answer DatedRates::publishedAnswer(Answer answer, const QDate& published) {
    answer.published = published;
    // The not-kept notice goes with the first published answer after the failure to keep, and not
    // with later ones, until worked() raises it again.
    if (!mNotKept.isEmpty() && !std::exchange(mNotKeptTold, true))
        answer.notice = mNotKept;
    return answer;
}

void DatedRates::checked(bool online) {
    if (mCancelled)
        return conclude();
    if (!online) {
        mOffline = true;
        return conclude();
    }
    // The 90-day history when it can hold the day's publication, then
    // the whole one; a file read since the latest due publication has
    // nothing new to bring.
    mDue = RateCalendar::latestDueRateDay(mAskedAt);
    // The 90-day file holds the due publication and the 89 before it. With due day D, a
    // publication on D-89 is held there and one on D-90 is not, so only the whole history is
    // tried.
    mRecentHolds = publicationFor(mAsking) > mDue.addDays(-kRecentDays);
    mComing = true;
    // mComing records that busyChanged(true) was emitted, so conclude() emits the matching false
    // only then.
    Q_EMIT busyChanged(true);
    mStep = 0;
    nextFetch();
}

void DatedRates::nextFetch() {
    for (; mStep < 2; ++mStep) {
        const bool whole = mStep == 1;
        const QDate& fetchedFor = whole ? mWholeFetchedFor : mRecentFetchedFor;
        // Skips the 90-day file when it cannot hold the day, and either file already read for this
        // due day. When both are skipped, conclude() answers from what is stored.
        if ((!whole && !mRecentHolds) || fetchedFor == mDue)
            continue;
        fetch(whole);
        return;
    }
    conclude();
}

void DatedRates::fetch(bool whole) {
    const QUrl url = whole ? wholeHistoryUrl(mEnv.feedUrl) : ninetyDayUrl(mEnv.feedUrl);
    // The whole history gets its own size and time limits; the 90-day file uses the daily feed's.
    const FeedDownload::Limits limits =
        whole ? FeedDownload::Limits{mEnv.maxHistoryBytes, mEnv.historyTimeoutMs}
              : FeedDownload::Limits{mEnv.maxFeedBytes, mEnv.downloadTimeoutMs};
    Q_EMIT progress(kDownloading().arg(QString()));
    // One FeedDownload is made on the first fetch and reused, so its signals are connected only
    // once.
    if (!mDownload) {
        mDownload = new FeedDownload(mEnv, this);
        connect(mDownload, &FeedDownload::progress, this, [this](qint64 received, qint64 total) {
            Q_EMIT progress(
                kDownloading().arg(total > 0 ? QStringLiteral("%1 %").arg(received * 100 / total)
                                             : QLocale().formattedDataSize(received)));
        });
        connect(mDownload, &FeedDownload::finished, this, &DatedRates::downloaded);
    }
    mDownload->start(url, limits);
}

void DatedRates::downloaded(bool received) {
    if (!received || mCancelled) {
        Q_EMIT progress(QString());
        // A cancel is not a failure: mFailure stays empty and conclude() drops the answer.
        if (!mCancelled)
            mFailure = mDownload->failure();
        return conclude();
    }
    // Read and stored on another thread, on a connection of its own: the
    // window keeps answering, and its own writes (preferences, the daily
    // rates) never join or end the store's transaction, they wait for its
    // end at most. The days read are made and freed there too, unless they
    // must be kept in memory here.
    const QByteArray body = mDownload->takeBody();
    const QDateTime now = mEnv.now();
    // Opened as the window's connection is, with its bound on the file's size.
    QSqlDatabase& main = mDatabase.db();
    const QString name = main.databaseName();
    const QString options = main.connectOptions();
    QSqlQuery bound(main);
    // The window's max_page_count is read here and applied to the worker's connection below; 0,
    // when it cannot be read, leaves the worker's bound unset.
    const qint64 maxPages = bound.exec(QStringLiteral("PRAGMA max_page_count")) && bound.next()
                                ? bound.value(0).toLongLong()
                                : 0;
    bound.finish();
    const bool writable = !mDatabase.isReadOnly();
    // The body and the connection settings are captured by value; only mCancelled and the queued
    // progress signal are shared with this thread.
    mWork = std::async(std::launch::async, [this, body, now, name, options, maxPages, writable] {
        using Result = RateHistory::Stored::Result;
        Work result;
        RateHistory::Feed feed = RateHistory::read(body, now, &mCancelled);
        result.refusal = feed.refusal;
        if (!feed.refusal.isEmpty() || mCancelled)
            return result;
        if (writable) {
            // The signal is queued onto this object's thread, not emitted from the worker.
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
        }
        // Not kept in the file: kept in memory by the window's connection.
        if (result.stored.result == Result::ReadOnly || result.stored.result == Result::DiskFull)
            result.days = std::move(feed.days);
        return result;
    });
    mWorkWatch.start();
}

void DatedRates::worked(Work work) {
    using Result = RateHistory::Stored::Result;
    if (mCancelled || !work.refusal.isEmpty()) {
        Q_EMIT progress(QString());
        if (!mCancelled)
            mFailure = work.refusal;
        return conclude();
    }
    RateHistory::Stored stored = work.stored;
    if (stored.result == Result::Failed)
        mHistory.reportFailure(stored);
    if (stored.result == Result::ReadOnly || stored.result == Result::DiskFull) {
        // Downloaded but not kept: the rates serve this run from memory,
        // and are not downloaded again for each day asked.
        mNotKept = stored.result == Result::ReadOnly ? kNotKeptReadOnly() : kNotKeptDiskFull();
        mNotKeptTold = false;
        // When the history can be held in memory, the in-memory store's result replaces ReadOnly
        // or DiskFull. A Done there lets the request go on, with the not-kept notice still to be
        // told.
        if (mHistory.keepInMemory())
            stored = mHistory.store(work.days, [this] { return letWindowAnswer(); });
    }
    work.days.clear();
    Q_EMIT progress(QString());
    switch (stored.result) {
    case Result::Done:
    case Result::Cancelled:
        break;
    case Result::Refused:
        mFailure = stored.reason;
        break;
    case Result::ReadOnly:
    case Result::DiskFull:
        mFailure = mNotKept;
        break;
    case Result::Failed:
        // The failure itself has been reported by the store.
        mFailure = RateRefresh::kDatabaseFailure();
        break;
    }
    if (!mFailure.isEmpty() || mCancelled)
        return conclude();
    (mStep == 1 ? mWholeFetchedFor : mRecentFetchedFor) = mDue;
    const std::optional<RateHistory::Rates> rates = mHistory.ratesFor(mAsking, mAskedAt);
    // A day now held with certainty needs no second file; otherwise the whole history is tried
    // next.
    if (rates && rates->certain)
        return conclude();
    ++mStep;
    nextFetch();
}

bool DatedRates::letWindowAnswer() {
    // Handles pending events for at most 20 ms, which is the pause given between store steps.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return !mCancelled;
}

void DatedRates::conclude() {
    // answer keeps only the day asked; everything else comes from the checks below.
    Answer answer{mAsking, QDate(), QString(), QString()};
    const bool cancelled = mCancelled;
    // The state is cleared before answered() is emitted, so a slot connected to it may call
    // choose() again.
    mBusy = false;
    mAsking = QDate();
    mCancelled = false;
    if (std::exchange(mComing, false)) {
        Q_EMIT busyChanged(false);
        if (cancelled)
            Q_EMIT progress(kCancelled());
    }
    // The refusals are checked in order of priority: cancelled, offline, download or store
    // failure, then a day the files did not hold.
    if (cancelled) {
        // Dropped, as the user asked.
    } else if (mOffline) {
        answer.refusal = kNotStoredOffline().arg(shortDate(answer.asked));
    } else if (!mFailure.isEmpty()) {
        answer.refusal = kNotDownloaded().arg(shortDate(answer.asked), mFailure);
    } else if (const std::optional<RateHistory::Rates> rates =
                   mHistory.ratesFor(answer.asked, mAskedAt);
               !rates || !rates->certain) {
        answer.refusal = kNotHeld().arg(shortDate(answer.asked));
    } else {
        answer = publishedAnswer(answer, rates->published);
    }
    // mFailure is cleared after the answer is built, so the next request starts without one even
    // though mOffline waits for choose() to reset it.
    mFailure.clear();
    Q_EMIT answered(answer);
}
