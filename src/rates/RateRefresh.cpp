// SPDX-License-Identifier: GPL-3.0-or-later
#include "RateRefresh.h"

#include "CurrencyMenu.h"
#include "Database.h"
#include "DateText.h"
#include "FeedDownload.h"
#include "PreferencesStore.h"
#include "RateCalendar.h"
#include "RateHistory.h"
#include "RatesInUse.h"
#include "Schema.h"
#include "Texts.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

// Dark enough to be read on the window's grey (contrast of 4.5 at least).

QString RateRefresh::kBCEDate() {
    return Texts::get("MainWindow.kBCEDate", "Taux de change du : ");
}
QString RateRefresh::kDeleteError() {
    return Texts::get("MainWindow.kDeleteError",
                      "Erreur lors de l'effacement des données de la table TauxBCE.");
}
QString RateRefresh::kCreateViewError() {
    return Texts::get("MainWindow.kCreateViewError",
                      "Erreur lors de la création d'une table virtuelle :");
}
QString RateRefresh::kOfflineTitle() {
    return Texts::get("MainWindow.kOfflineTitle", "Absence de connection à Internet");
}
QString RateRefresh::kOfflineMessage() {
    return Texts::get("MainWindow.kOfflineMessage", "Vous n'êtes pas connecté à Internet");
}
QString RateRefresh::kOfflineExplanation() {
    return Texts::get("MainWindow.kOfflineExplanation",
                      "Le taux de change utilisé sera celui de la dernière connexion");
}
QString RateRefresh::kOK() {
    return Texts::get("MainWindow.kOK", "OK");
}
QString RateRefresh::kStop() {
    return Texts::get("MainWindow.kStop", "Stop");
}
QString RateRefresh::kUpdating() {
    return Texts::get("RateRefresh.kUpdating", "Mise à jour des taux…");
}
QString RateRefresh::kUnknownDate() {
    return Texts::get("RateRefresh.kUnknownDate", "date inconnue");
}

namespace {

// Why a refresh failed, as the status line words it.
QString kFailureLine() {
    return Texts::get("RateRefresh.kFailureLine",
                      "Mise à jour impossible : %1 — taux du %2 conservés");
}
QString kFailureNoRates() {
    return Texts::get("RateRefresh.kFailureNoRates",
                      "Mise à jour impossible : %1 — aucun taux enregistré");
}
QString kNoNetwork() {
    return Texts::get("RateRefresh.kNoNetwork", "pas de connexion à Internet");
}
QString kUnnamed() {
    return Texts::get("RateRefresh.kUnnamed",
                      "aucune devise du fichier de la BCE n'a de nom dans Vantelo");
}
QString kReadOnly() {
    return Texts::get("RateRefresh.kReadOnly", "la base de données est en lecture seule");
}
QString kShippedExplanation() {
    return Texts::get("RateRefresh.kShippedExplanation",
                      "Les taux de change utilisés sont ceux livrés avec Vantelo, du %1 ; ils "
                      "seront mis à jour dès le retour de la connexion.");
}
QString kShippedStatus() {
    return Texts::get("RateRefresh.kShippedStatus",
                      "Pas de connexion à Internet : taux livrés avec Vantelo, du %1, mis à jour "
                      "dès le retour de la connexion");
}
QString kNoRates() {
    return Texts::get("RateRefresh.kNoRates",
                      "Aucun taux de change disponible : les montants en devise seront calculés "
                      "après la première connexion à Internet");
}
} // namespace

QString RateRefresh::kDatabaseFailure() {
    return Texts::get("RateRefresh.kDatabaseFailure", "erreur de la base de données");
}

RateRefresh::RateRefresh(const Environment& env, Database& database, PreferencesStore& prefs,
                         CurrencyMenu& menu, QWidget* dialogParent,
                         std::function<void(bool current)> showDot, const QLocale& locale,
                         QObject* parent)
    : QObject(parent), mEnv(env), mDatabase(database), mPrefs(prefs), mMenu(menu),
      mDialogParent(dialogParent), mShowDot(std::move(showDot)),
      mLocale(Texts::dateLocale(locale)) {}

void RateRefresh::LoadBCERate() {
    // The checks run in this order: cancelled or busy, then a database that cannot be written,
    // then the connectivity check. A cancel() is never undone, so after it every later call
    // returns here and no refresh starts again.
    if (mBusy || mCancelled) {
        // The reader and the rate table serve one refresh at a time.
        return;
    }
    // mBusy is cleared only by finish() or by the cancelled branches of checked() and
    // downloaded(). Each path that sets it therefore ends in one of those.
    mBusy = true;
    // Outcome and failure are reset so that finish() reports this refresh alone, not what the
    // previous one left behind.
    mOutcome = Outcome::None;
    mFailure.clear();
    setStatus(kUpdating());

    if (mDatabase.isReadOnly()) {
        // No newer rates could be kept: those stored serve, and the user
        // was told at the opening why.
        refuse(Outcome::DatabaseFailed, kReadOnly());
        finish();
        return;
    }
    // With no connectivity check in the environment the refresh counts as offline. It then runs to
    // its end, finish() included, before LoadBCERate() returns.
    if (!mEnv.connectivityCheck) {
        checked(false);
        return;
    }
    // The answer may come after this object is gone; the QPointer turns into null then, and the
    // answer is dropped.
    const QPointer<RateRefresh> self(this);
    mEnv.connectivityCheck([self](bool online) {
        if (self)
            self->checked(online);
    });
}

// A cancelled refresh only drops mBusy and skips finish(): no status line, no dialog, no
// refreshFinished().
void RateRefresh::checked(bool online) {
    if (mCancelled) {
        mBusy = false;
        return;
    }
    if (!online) {
        offline();
        finish();
        return;
    }
    download();
}

void RateRefresh::download() {
    // The download object is created once, as a child of this object, and connected once. Later
    // refreshes reuse it without adding another connection to downloaded().
    if (!mDownload) {
        mDownload = new FeedDownload(mEnv, this);
        connect(mDownload, &FeedDownload::finished, this, &RateRefresh::downloaded);
    }
    // The size limit and the time-out come from the environment; ReadFeed() sets the outcome
    // itself when the body arrives.
    mDownload->start(mEnv.feedUrl, {mEnv.maxFeedBytes, mEnv.downloadTimeoutMs});
}

void RateRefresh::downloaded(bool received) {
    if (mCancelled) {
        mBusy = false;
        return;
    }
    // A failed download keeps the download's own wording as the failure text.
    if (received)
        ReadFeed(mDownload->takeBody());
    else
        refuse(Outcome::DownloadFailed, mDownload->failure());
    finish();
}

// Every refresh that was not cancelled ends here, and only here is mBusy cleared and
// refreshFinished() emitted.
void RateRefresh::finish() {
    switch (mOutcome) {
    case Outcome::Stored:
    case Outcome::KeptStored:
        setStatus(QString());
        break;
    case Outcome::ShippedRates:
        setStatus(kShippedStatus().arg(ratesDateText()));
        break;
    case Outcome::FirstUseOffline:
        // The euro column works without any rate; the menu says why it is
        // empty.
        mMenu.showNoRates();
        dateRatesInUse(false);
        setStatus(kNoRates());
        break;
    // Every other outcome leaves the rates as they were. When the menu shows none, the stored ones
    // are loaded into it; when none are stored either, the menu says so.
    default:
        // Whatever went wrong, the stored rates serve, as they are.
        if (!hasRatesShown() && !showStoredRates())
            mMenu.showNoRates();
        showRatesDate();
        // An empty failure text falls back to the database failure wording. The Offline path sets
        // the no-network text, so it never does.
        setStatus(failureLine(mFailure.isEmpty() ? kDatabaseFailure() : mFailure));
        break;
    }
    // mBusy drops before the signal, so a slot of refreshFinished() may start another refresh at
    // once.
    mBusy = false;
    Q_EMIT refreshFinished(mOutcome);
}

void RateRefresh::cancel() {
    mCancelled = true;
    if (mDownload)
        mDownload->cancel();
}

// Only records the outcome and the reason; finish() turns them into the status line.
void RateRefresh::refuse(Outcome outcome, const QString& why) {
    mOutcome = outcome;
    mFailure = why;
}

void RateRefresh::setStatus(const QString& text) {
    mStatus = text;
    Q_EMIT statusChanged(text);
}

// With no rates shown there is no date to name, so the shorter line is used. Otherwise both %1,
// the reason, and %2, the rates' date, are filled.
QString RateRefresh::failureLine(const QString& why) const {
    if (!hasRatesShown())
        return kFailureNoRates().arg(why);
    return kFailureLine().arg(why, ratesDateText());
}

// Outcome and feed rates are cleared first, so a refused body leaves feedRates() empty.
void RateRefresh::ReadFeed(const QByteArray& body) {
    mOutcome = Outcome::None;
    mFeedRates.clear();
    const EcbReader::Result feed = EcbReader::read(body, EcbReader::Kind::Daily, mEnv.now());
    // The alert sounds once for each currency the feed holds.
    for (qsizetype i = 0; mEnv.beep && i < feed.currencyEntries; ++i)
        mEnv.beep();
    if (!feed.accepted()) {
        refuse(Outcome::FeedRefused, feed.refusal);
        return;
    }
    storeFeed(feed);
}

void RateRefresh::storeFeed(const EcbReader::Result& feed) {
    const QDateTime now = mEnv.now();
    const QDateTime feedDate = SqlDateToDate(feed.dateText, now);
    // A stored date that is missing, cannot be read, or lies in the future
    // dates no rates: it would keep every genuine feed out.
    const QString storedText =
        mPrefs.GetPrefString(PreferencesStore::kDateOfLastRateChange, QString());
    const QDateTime storedDate = SqlDateToDate(storedText, now);
    // Trace: no stored date gives newer true. A stored date later than the latest plausible feed
    // day also gives true. A feed of the same day as the stored one gives true through >=, so that
    // day's rates are written again.
    const bool newer = storedText.isEmpty() || !storedDate.isValid() ||
                       storedDate.date() > RateCalendar::latestPlausibleFeedDay(now) ||
                       feedDate >= storedDate;

    const Store stored = storeRates(feed, newer);
    // Both failures leave mFeedDate and mFeedRates as ReadFeed() cleared them and skip the menu
    // rebuild.
    if (stored == Store::Failed || stored == Store::Unnamed) {
        if (stored == Store::Unnamed)
            refuse(Outcome::FeedRefused, kUnnamed());
        else
            refuse(Outcome::DatabaseFailed, kDatabaseFailure());
        return;
    }
    // Written means the table was replaced; Untouched means stored rates at least as new were
    // kept.
    mOutcome = stored == Store::Written ? Outcome::Stored : Outcome::KeptStored;
    // This relies on an accepted feed holding at least one day.
    const QList<ExchangeRate>& rates = feed.days.first().rates;
    mFeedDate = feed.dateText;
    mFeedRates = rates;
    // The day joins the history of past rates, whichever rates stay in use.
    const RateHistory::Day day{QDate::fromString(feed.dateText, Qt::ISODate), rates};
    // The history store runs even when the stored rates were kept, and its result is not looked
    // at. A date that does not parse skips it.
    if (day.date.isValid())
        RateHistory(mDatabase).store({day});

    // Newer stored rates than the feed's stay in use, and so does their date.
    mMenu.SortCurrencyList();
    showRatesDate();
    // showRatesDate() has just set mCurrent, so the icon's dot follows the stored rates' date, not
    // the feed's.
    if (mShowDot)
        mShowDot(mCurrent);
}

// Returns Untouched without writing when rates are stored and the feed is not newer. An empty
// table is always written, whatever `newer` says.
RateRefresh::Store RateRefresh::storeRates(const EcbReader::Result& feed, bool newer) {
    const std::optional<QString> firstCode = firstStoredCode();
    if (!firstCode)
        return Store::Failed;
    const bool empty = firstCode->isEmpty();
    if (!empty && !newer)
        return Store::Untouched;

    QSqlDatabase& db = mDatabase.db();
    if (empty) {
        QSqlQuery view(db);
        // A view that cannot be created is reported but does not stop the store.
        if (!Schema::createRatesView(view))
            mDatabase.DatabaseError(kCreateViewError(), false, view);
    }

    // The old rows go and the new ones come together, or not at all.
    if (!db.transaction()) {
        mDatabase.DatabaseError(kDeleteError(), false, db.lastError().text());
        return Store::Failed;
    }
    QSqlQuery remove(db);
    if (!remove.exec(QStringLiteral("DELETE FROM TauxBCE"))) {
        mDatabase.DatabaseError(kDeleteError(), true, remove);
        return Store::Failed;
    }
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO TauxBCE (IsoCode, Rate) VALUES (?, ?)"));
    // Rows go in the feed's order, one prepared insert rebound for each rate.
    for (const ExchangeRate& rate : feed.days.first().rates) {
        insert.bindValue(0, rate.isoCode());
        insert.bindValue(1, rate.toDouble());
        if (!insert.exec()) {
            mDatabase.DatabaseError(Database::kInsertionError(), true, insert);
            return Store::Failed;
        }
    }
    insert.finish();
    // A feed none of whose currencies has a name would leave the menu with
    // nothing to offer: the rates it would replace are worth more.
    QSqlQuery named(db);
    if (!named.exec(QStringLiteral("SELECT count(*) FROM TauxBCE T INNER JOIN NomMonnaies N "
                                   "ON T.IsoCode = N.IsoCode")) ||
        !named.next()) {
        mDatabase.DatabaseError(CurrencyMenu::kTauxBceError(), true, named);
        return Store::Failed;
    }
    // For example, a feed whose codes all lack a row in NomMonnaies counts 0. The rollback below
    // then restores the deleted rows.
    const bool offered = named.value(0).toLongLong() > 0;
    named.finish();
    if (!offered) {
        db.rollback();
        return Store::Unnamed;
    }
    // The rates' date ("DateOfLastRateChange") is stored with them, not at
    // the window's close: a program killed in between must not leave new
    // rates under the old date.
    if (!mPrefs.WritePrefNow(PreferencesStore::kDateOfLastRateChange, feed.dateText)) {
        mDatabase.DatabaseError(Database::kInsertionError(), true, db.lastError().text());
        return Store::Failed;
    }
    if (!db.commit()) {
        mDatabase.DatabaseError(Database::kInsertionError(), true, db.lastError().text());
        return Store::Failed;
    }
    mPrefs.SetPrefString(PreferencesStore::kDateOfLastRateChange, feed.dateText);
    return Store::Written;
}

// Three answers: nullopt when the query failed (already reported), "" when the table is empty,
// otherwise the IsoCode of the first row read. Callers use "" to tell a first start.
std::optional<QString> RateRefresh::firstStoredCode() {
    QSqlQuery query(mDatabase.db());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT * FROM TauxBCE"))) {
        mDatabase.DatabaseError(CurrencyMenu::kTauxBceError(), false, query);
        return std::nullopt;
    }
    const QString code =
        query.next() ? query.value(QStringLiteral("IsoCode")).toString() : QString();
    query.finish();
    return code;
}

// The table's state chooses the path: a failed query gives DatabaseFailed, an empty table tries
// the shipped feed, and stored rows give Offline with a notice.
void RateRefresh::offline() {
    const std::optional<QString> code = firstStoredCode();
    if (!code) {
        refuse(Outcome::DatabaseFailed, kDatabaseFailure());
        return;
    }
    if (code->isEmpty()) {
        // A first start without network: the rates shipped with the program,
        // dated, stand in until the first download.
        if (storeShippedRates()) {
            // storeShippedRates() went through ReadFeed(), which set Stored; that is replaced here
            // so finish() shows the shipped-rates status.
            mOutcome = Outcome::ShippedRates;
            InfoDialog(kOfflineTitle(), kOfflineMessage(),
                       kShippedExplanation().arg(ratesDateText()), true);
        } else {
            mOutcome = Outcome::FirstUseOffline;
        }
        return;
    }
    refuse(Outcome::Offline, kNoNetwork());
    mMenu.SortCurrencyList();
    InfoDialog(kOfflineTitle(), kOfflineMessage(), kOfflineExplanation(), true);
}

// No resources folder, a file that will not open, or one over the download's byte limit all give
// false without reading.
bool RateRefresh::storeShippedRates() {
    if (mEnv.resourcesFolder.isEmpty())
        return false;
    QFile file(QDir(mEnv.resourcesFolder).filePath(kShippedFeedFile()));
    if (!file.open(QIODevice::ReadOnly) || file.size() > mEnv.maxFeedBytes)
        return false;
    ReadFeed(file.readAll());
    // With an empty table storeRates() never returns Untouched, so anything but Stored means the
    // shipped feed was refused or not stored.
    return mOutcome == Outcome::Stored;
}

bool RateRefresh::showStoredRates() {
    const std::optional<QString> code = firstStoredCode();
    if (!code || code->isEmpty())
        return false;
    mMenu.SortCurrencyList();
    showRatesDate();
    return true;
}

// An empty preference gives an invalid date. So does a text SqlDateToDate() cannot read, since it
// returns an invalid date and time.
QDate RateRefresh::ratesDate() const {
    const QString text = mPrefs.GetPrefString(PreferencesStore::kDateOfLastRateChange, QString());
    if (text.isEmpty())
        return QDate();
    return SqlDateToDate(text, mEnv.now()).date();
}

QString RateRefresh::ratesDateText() const {
    const QDate day = ratesDate();
    return day.isValid() ? DateText::write(day, mLocale) : kUnknownDate();
}

void RateRefresh::showRatesDate() {
    dateRatesInUse(storedRatesCurrent());
}

void RateRefresh::useLatestRates() {
    dateRatesInUse(storedRatesCurrent(), true);
}

bool RateRefresh::storedRatesCurrent() const {
    // Current while no later rates are due from the ECB, whichever road
    // brought them: rates still the latest published are current even offline.
    const QDate day = ratesDate();
    // Rates are current when their day is on or after the latest day the ECB should have published
    // by now, however they were obtained.
    return day.isValid() && day >= RateCalendar::latestDueRateDay(mEnv.now());
}

void RateRefresh::dateRatesInUse(bool current, bool latest) {
    // mCurrent is kept even when the date below is left alone, because storeFeed() passes it to
    // the icon's dot.
    mCurrent = current;
    // A date chosen keeps its own publication.
    RatesInUse& rates = mMenu.ratesInUse();
    if (latest || !rates.asked().isValid())
        rates.setDate(QDate(), ratesDate(), current);
}

bool RateRefresh::hasRatesShown() const {
    return !mMenu.ratesInUse().publication().rates.isEmpty();
}

void RateRefresh::InfoDialog(const QString& title, const QString& message,
                             const QString& explanation, bool continueFlag) {
    DialogRequest request;
    request.icon = continueFlag ? DialogRequest::Icon::Caution : DialogRequest::Icon::Stop;
    request.title = title;
    request.message = message;
    request.explanation = explanation;
    request.buttons = {continueFlag ? kOK() : kStop()};
    // The only button, index 0, is also the cancel button, so closing the dialog counts as
    // pressing it.
    request.cancelButton = 0;
    request.parent = mDialogParent;
    mEnv.dialogs->show(request);
    // The single button is the only way out of the dialog.
    if (!continueFlag && mEnv.quit)
        mEnv.quit(0);
}

// Parsing goes through EcbReader::feedDay(). An empty text stands for `now`, and an unreadable one
// gives an invalid value, which storeFeed() counts as no stored date.
QDateTime RateRefresh::SqlDateToDate(const QString& text, const QDateTime& now) {
    if (text.isEmpty())
        return now;
    const QDate day = EcbReader::feedDay(text);
    if (!day.isValid())
        return QDateTime();
    return QDateTime(day, QTime(0, 0));
}

// The same conversion, with the environment's clock as `now`.
QDateTime RateRefresh::SqlDateToDate(const QString& text) const {
    return SqlDateToDate(text, mEnv.now());
}
