#include "RateRefresh.h"

#include "AccessibleTexts.h"
#include "CurrencyMenu.h"
#include "DBTools.h"
#include "KestEasyPrefs.h"
#include "RateCalendar.h"
#include "Texts.h"
#include "XmlReaderClass.h"

#include <QComboBox>
#include <QEventLoop>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSqlError>
#include <QSqlQuery>
#include <QSslConfiguration>
#include <QTimer>

#include <cmath>

namespace {

const QString kDateKey = QStringLiteral("DateOfLastRateChange");

// The envelope every ECB feed comes in.
const QString kEnvelopeNamespace = QStringLiteral("http://www.gesmes.org/xml/2002-08-01");
const QString kEnvelopeName = QStringLiteral("Envelope");

constexpr int kMaxRedirects = 5;
// How far the download may read ahead of the refresh taking the body.
constexpr qint64 kReadAhead = 64 * 1024;

// The last day a feed may bear: the day after today in Frankfurt, which
// leaves room for a clock a little behind.
QDate latestPlausibleDay(const QDateTime& now) {
    return RateCalendar::frankfurtTime(now).date().addDays(1);
}

// Clears the flag when the refresh ends, whichever way it ends.
struct BusyFlag {
    explicit BusyFlag(bool& flag) : mFlag(flag) { mFlag = true; }
    ~BusyFlag() { mFlag = false; }
    bool& mFlag;
};

} // namespace

QString RateRefresh::createViewStatement() {
    return QStringLiteral(
        "CREATE VIEW IF NOT EXISTS TauxBCEView AS SELECT N.IdxBCE, T.IsoCode, T.Rate, N.NomComplet "
        "FROM TauxBCE T INNER JOIN NomMonnaies N ON T.IsoCode = N.IsoCode ORDER BY N.IdxBCE");
}

// Dark enough to be read on the window's grey (contrast of 4.5 at least).
const QColor RateRefresh::kGreen(40, 110, 0);
const QColor RateRefresh::kRed(190, 0, 0);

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
QString RateRefresh::kFirstUseMessage() {
    return Texts::get("MainWindow.kFirstUseMessage",
                      "Vous devez être connecté à Internet lors de la première utilisation");
}
QString RateRefresh::kFirstUseExplanation() {
    return Texts::get("MainWindow.kFirstUseExplanation",
                      "Il n'y a pas de taux de change disponible, l'utilitaire va s'arrêter ");
}
QString RateRefresh::kOK() {
    return Texts::get("MainWindow.kOK", "OK");
}
QString RateRefresh::kStop() {
    return Texts::get("MainWindow.kStop", "Stop");
}

RateRefresh::RateRefresh(const Environment& env, DBTools& database, KestEasyPrefs& prefs,
                         XmlReaderClass& parser, CurrencyMenu& menu, QLabel* dateLabel,
                         std::function<void(const QColor&)> showDot, const QLocale& locale,
                         QObject* parent)
    : QObject(parent), mEnv(env), mDatabase(database), mPrefs(prefs), mParser(parser), mMenu(menu),
      mDateLabel(dateLabel), mShowDot(std::move(showDot)), mLocale(locale) {
    connect(&mParser, &XmlReaderClass::EndDocument, this, &RateRefresh::Parser_EndDocument);
}

void RateRefresh::LoadBCERate() {
    if (mBusy || mCancelled) {
        // The reader and the rate table serve one refresh at a time.
        return;
    }
    BusyFlag busy(mBusy);
    mOutcome = Outcome::None;
    mFailure.clear();

    const bool online = mEnv.connectivityCheck && mEnv.connectivityCheck();
    if (mCancelled)
        return;
    if (!online) {
        offline();
    } else if (const std::optional<QByteArray> body = download(); mCancelled) {
        return;
    } else if (body) {
        ReadFeed(*body);
    } else if (mMenu.controls().CurrencyPupMnu->count() == 0) {
        // Nothing shown yet in this run: the stored rates serve meanwhile.
        showStoredRates();
    }
    Q_EMIT refreshFinished(mOutcome);
}

void RateRefresh::refuse(Outcome outcome, const QString& why) {
    mOutcome = outcome;
    mFailure = why;
}

std::optional<QByteArray> RateRefresh::download() {
    const QUrl url = mEnv.feedUrl;
    // The program's own address is https; a plain http address is taken as
    // given (a local server), but never reached by a redirect from https.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) {
        refuse(Outcome::DownloadFailed, QStringLiteral("the feed address is not a web address"));
        return std::nullopt;
    }

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    if (!mEnv.caCertificates.isEmpty())
        tls.setCaCertificates(mEnv.caCertificates);
    request.setSslConfiguration(tls);

    QNetworkAccessManager manager;
    QNetworkReply* reply = manager.get(request);
    // The body is taken as it comes and the reply reads only a little ahead,
    // so that a body without end is stopped at the bound instead of piling
    // up in memory first.
    reply->setReadBufferSize(kReadAhead);
    QByteArray body;
    bool timedOut = false;
    bool tooLarge = false;
    auto take = [&] {
        body += reply->readAll();
        if (body.size() > mEnv.maxFeedBytes) {
            tooLarge = true;
            reply->abort();
        }
    };

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    // The whole download is bounded, not only the silences within it.
    connect(&deadline, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64, qint64 total) {
        if (total > mEnv.maxFeedBytes) {
            tooLarge = true;
            reply->abort();
        }
    });
    connect(reply, &QNetworkReply::readyRead, reply, take);
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(mEnv.downloadTimeoutMs);
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();
    if (!reply->isFinished()) {
        // The loop was left because the application is quitting.
        reply->abort();
        refuse(Outcome::DownloadFailed, QStringLiteral("the download was interrupted"));
        return std::nullopt;
    }

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (timedOut) {
        refuse(Outcome::DownloadFailed, QStringLiteral("the download took too long"));
        return std::nullopt;
    }
    if (tooLarge) {
        refuse(Outcome::DownloadFailed, QStringLiteral("the feed is too large"));
        return std::nullopt;
    }
    if (reply->error() != QNetworkReply::NoError) {
        refuse(Outcome::DownloadFailed, reply->errorString());
        return std::nullopt;
    }
    if (status < 200 || status > 299) {
        refuse(Outcome::DownloadFailed, QStringLiteral("HTTP status %1").arg(status));
        return std::nullopt;
    }
    take();
    if (tooLarge) {
        refuse(Outcome::DownloadFailed, QStringLiteral("the feed is too large"));
        return std::nullopt;
    }
    return body;
}

void RateRefresh::ReadFeed(const QByteArray& body) {
    if (mParser.alreadyUsed())
        mParser.Reset();
    mOutcome = Outcome::None;
    if (!mParser.Parse(body)) {
        refuse(Outcome::FeedRefused, mParser.errorString());
        return;
    }
    if (mOutcome == Outcome::None) {
        // Someone else answered the reader's end of document.
        refuse(Outcome::FeedRefused, QStringLiteral("the feed was not handled"));
    }
}

QString RateRefresh::feedRefusal(const XmlReaderClass& feed, const QDateTime& now) {
    if (feed.rootNamespace() != kEnvelopeNamespace || feed.rootName() != kEnvelopeName)
        return QStringLiteral("the document is not an ECB feed");
    if (feed.isoCode().isEmpty())
        return QStringLiteral("the feed holds no rate");
    for (const QString& text : feed.rate()) {
        bool number = false;
        const double rate = text.toDouble(&number);
        if (!number || !std::isfinite(rate) || rate <= 0.0)
            return QStringLiteral("the feed holds an unusable rate: '%1'").arg(text);
    }
    const QDateTime date = SqlDateToDate(feed.date(), now);
    if (!date.isValid())
        return QStringLiteral("the feed holds an unusable date: '%1'").arg(feed.date());
    // Stored, a date to come would make every later feed look older.
    if (date.date() > latestPlausibleDay(now))
        return QStringLiteral("the feed is dated in the future: '%1'").arg(feed.date());
    return QString();
}

void RateRefresh::Parser_EndDocument() {
    const QDateTime now = mEnv.now();
    const QString refusal = feedRefusal(mParser, now);
    if (!refusal.isEmpty()) {
        mParser.RollBack();
        refuse(Outcome::FeedRefused, refusal);
        return;
    }

    const QDateTime feedDate = SqlDateToDate(mParser.date(), now);
    const QDateTime storedDate = SqlDateToDate(mPrefs.GetPrefString(kDateKey, mParser.date()), now);
    // A stored date that cannot be read, or that lies in the future, dates no
    // rates: it would keep every genuine feed out.
    const bool newer = !storedDate.isValid() || storedDate.date() > latestPlausibleDay(now) ||
                       feedDate >= storedDate;
    const bool current = feedDate.date() >= RateCalendar::latestDueRateDay(now);
    const QColor colour = newer && current ? kGreen : kRed;

    const Store stored = storeRates(newer);
    if (stored == Store::Failed || stored == Store::Unnamed) {
        mParser.RollBack();
        if (stored == Store::Unnamed)
            refuse(Outcome::FeedRefused, QStringLiteral("no currency of the feed has a name"));
        else
            mOutcome = Outcome::DatabaseFailed;
        return;
    }
    mOutcome = stored == Store::Written ? Outcome::Stored : Outcome::KeptStored;

    setDateLabel(colour, kBCEDate() + mLocale.toString(feedDate.date(), QLocale::ShortFormat));
    if (mShowDot)
        mShowDot(colour);
    mMenu.SortCurrencyList();
}

RateRefresh::Store RateRefresh::storeRates(bool newer) {
    const std::optional<QString> firstCode = firstStoredCode();
    if (!firstCode)
        return Store::Failed;
    const bool empty = firstCode->isEmpty();
    if (!empty && !newer)
        return Store::Untouched;

    QSqlDatabase& db = mDatabase.db();
    if (empty) {
        QSqlQuery view(db);
        if (!view.exec(createViewStatement()))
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
    const QStringList& codes = mParser.isoCode();
    const QStringList& rates = mParser.rate();
    for (qsizetype i = 0; i < codes.size(); ++i) {
        insert.bindValue(0, codes.at(i));
        insert.bindValue(1, rates.at(i).toDouble());
        if (!insert.exec()) {
            mDatabase.DatabaseError(DBTools::kInsertionError(), true, insert);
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
    const bool offered = named.value(0).toLongLong() > 0;
    named.finish();
    if (!offered) {
        db.rollback();
        return Store::Unnamed;
    }
    // The rates' date ("DateOfLastRateChange") is stored with them, not at
    // the window's close: a program killed in between must not leave new
    // rates under the old date.
    if (!mPrefs.WritePrefNow(kDateKey, mParser.date())) {
        mDatabase.DatabaseError(DBTools::kInsertionError(), true, db.lastError().text());
        return Store::Failed;
    }
    if (!db.commit()) {
        mDatabase.DatabaseError(DBTools::kInsertionError(), true, db.lastError().text());
        return Store::Failed;
    }
    mPrefs.SetPrefString(kDateKey, mParser.date());
    return Store::Written;
}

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

void RateRefresh::offline() {
    const std::optional<QString> code = firstStoredCode();
    if (!code) {
        mOutcome = Outcome::DatabaseFailed;
        return;
    }
    if (code->isEmpty()) {
        mOutcome = Outcome::FirstUseOffline;
        InfoDialog(kOfflineTitle(), kFirstUseMessage(), kFirstUseExplanation(), false);
        return;
    }
    mOutcome = Outcome::Offline;
    mMenu.SortCurrencyList();
    InfoDialog(kOfflineTitle(), kOfflineMessage(), kOfflineExplanation(), true);
    showStoredDate();
}

void RateRefresh::showStoredRates() {
    const std::optional<QString> code = firstStoredCode();
    if (!code || code->isEmpty())
        return;
    mMenu.SortCurrencyList();
    showStoredDate();
}

void RateRefresh::showStoredDate() {
    // As stored, in red: no feed of the day has come.
    setDateLabel(kRed, kBCEDate() + mPrefs.GetPrefString(kDateKey, mParser.date()));
}

QString RateRefresh::ratesDate() const {
    return mParser.date().isEmpty() ? mPrefs.GetPrefString(kDateKey, QString()) : mParser.date();
}

void RateRefresh::setDateLabel(const QColor& colour, const QString& text) {
    QPalette palette = mDateLabel->palette();
    palette.setColor(QPalette::WindowText, colour);
    mDateLabel->setPalette(palette);
    // Said in words too, not by the colour alone.
    mDateLabel->setText(colour == kRed ? text + AccessibleTexts::staleSuffix() : text);
}

void RateRefresh::InfoDialog(const QString& title, const QString& message,
                             const QString& explanation, bool continueFlag) {
    DialogRequest request;
    request.icon = continueFlag ? DialogRequest::Icon::Caution : DialogRequest::Icon::Stop;
    request.title = title;
    request.message = message;
    request.explanation = explanation;
    request.buttons = {continueFlag ? kOK() : kStop()};
    request.cancelButton = 0;
    request.parent = mDateLabel ? mDateLabel->window() : nullptr;
    mEnv.dialogs->show(request);
    // The single button is the only way out of the dialog.
    if (!continueFlag && mEnv.quit)
        mEnv.quit(0);
}

QDateTime RateRefresh::SqlDateToDate(const QString& text, const QDateTime& now) {
    if (text.isEmpty())
        return now;
    const QStringList pieces = text.split(QLatin1Char('-'));
    if (pieces.size() < 3)
        return QDateTime();
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = pieces.at(i).toInt(&ok, 10);
        if (!ok)
            return QDateTime();
    }
    const QDate day(numbers[0], numbers[1], numbers[2]);
    if (!day.isValid())
        return QDateTime();
    return QDateTime(day, QTime(0, 0));
}

QDateTime RateRefresh::SqlDateToDate(const QString& text) const {
    return SqlDateToDate(text, mEnv.now());
}
