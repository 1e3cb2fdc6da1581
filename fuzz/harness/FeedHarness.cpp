#include "Harness.h"

#include "CountingDialogs.h"
#include "CurrencyMenu.h"
#include "DBTools.h"
#include "Environment.h"
#include "KestEasyPrefs.h"
#include "RateRefresh.h"
#include "XmlReaderClass.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

using Rates = QList<QPair<QString, double>>;

QString describe(const Rates& rates) {
    QStringList rows;
    for (const auto& [code, rate] : rates)
        rows.append(code + QLatin1Char('=') + QString::number(rate, 'g', 17));
    return QLatin1Char('{') + rows.join(QLatin1Char(',')) + QLatin1Char('}');
}

} // namespace

struct FeedHarness::Parts {
    explicit Parts(const QString& resourcesFolder) {
        dialogs = std::make_shared<CountingDialogs>();
        env.dialogs = dialogs;
        env.dataFolder = folder.path();
        env.resourcesFolder = resourcesFolder;
        env.clock = [] {
            return QDateTime(QDate(2026, 7, 6), QTime(18, 0), QTimeZone("Europe/Paris"));
        };
        env.connectivityCheck = [] { return false; };
        database = std::make_unique<DBTools>(env, QStringLiteral("Vantelo"));
        database->InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite"));
        // The harness checks what is stored, not that it survives a power cut.
        QSqlQuery(database->db()).exec(QStringLiteral("PRAGMA synchronous = OFF"));
        prefs =
            std::make_unique<KestEasyPrefs>(*database, QLocale(QLocale::French, QLocale::France));

        popup = new QComboBox(&host);
        sort = new QPushButton(CurrencyMenu::kSortEcb(), &host);
        rateLabel = new QLabel(&host);
        currencyLabel = new QLabel(&host);
        dateLabel = new QLabel(&host);
        menu = std::make_unique<CurrencyMenu>(
            *database, *prefs, CurrencyMenu::Controls{popup, sort, rateLabel, currencyLabel},
            std::function<void()>(), QLocale(QLocale::French, QLocale::France));
        parser = std::make_unique<XmlReaderClass>(env);
        refresh = std::make_unique<RateRefresh>(env, *database, *prefs, *parser, *menu, dateLabel,
                                                std::function<void(const QColor&)>(),
                                                QLocale(QLocale::French, QLocale::France));

        QFile genuine(QStringLiteral(VANTELO_FIXTURES "/ecb/feed-2026-07-06.xml"));
        genuine.open(QIODevice::ReadOnly);
        genuineFeed = genuine.readAll();
    }

    // In the order of their codes.
    Rates storedRates() {
        Rates rates;
        QSqlQuery query(database->db());
        query.exec(QStringLiteral("SELECT IsoCode, Rate FROM TauxBCE"));
        while (query.next())
            rates.append({query.value(0).toString(), query.value(1).toDouble()});
        std::sort(rates.begin(), rates.end());
        return rates;
    }

    QStringList menuCodes() const {
        QStringList codes;
        for (int i = 0; i < popup->count(); ++i)
            codes.append(popup->itemData(i, CurrencyMenu::kCodeRole).toString());
        return codes;
    }

    // The codes of `rates` that have a name, in the order of the names list.
    QStringList namedCodes(const Rates& rates) {
        QStringList codes;
        QSqlQuery query(database->db());
        query.exec(QStringLiteral("SELECT IsoCode FROM NomMonnaies ORDER BY IdxBCE"));
        while (query.next()) {
            const QString code = query.value(0).toString();
            for (const auto& rate : rates) {
                if (rate.first == code)
                    codes.append(code);
            }
        }
        return codes;
    }

    QTemporaryDir folder;
    Environment env;
    std::shared_ptr<CountingDialogs> dialogs;
    std::unique_ptr<DBTools> database;
    std::unique_ptr<KestEasyPrefs> prefs;
    QWidget host;
    QComboBox* popup;
    QPushButton* sort;
    QLabel* rateLabel;
    QLabel* currencyLabel;
    QLabel* dateLabel;
    std::unique_ptr<CurrencyMenu> menu;
    std::unique_ptr<XmlReaderClass> parser;
    std::unique_ptr<RateRefresh> refresh;
    QByteArray genuineFeed;
    bool genuineStored = false;
};

FeedHarness::FeedHarness(const QString& resourcesFolder)
    : d(std::make_unique<Parts>(resourcesFolder)) {}

FeedHarness::~FeedHarness() = default;

QString FeedHarness::check(const QByteArray& body) {
    // Every body meets the same stored rates, so that each finding replays
    // on its own.
    if (!d->genuineStored) {
        d->refresh->ReadFeed(d->genuineFeed);
        if (d->refresh->lastOutcome() != RateRefresh::Outcome::Stored)
            return QStringLiteral("the genuine feed was not stored: ") + d->refresh->lastFailure();
        d->genuineStored = true;
    }
    const Rates before = d->storedRates();
    const QStringList menuBefore = d->menuCodes();
    const QString dateBefore = d->parser->date();
    const QString labelBefore = d->dateLabel->text();
    const int dialogsBefore = d->dialogs->shown;

    d->refresh->ReadFeed(body);

    const RateRefresh::Outcome outcome = d->refresh->lastOutcome();
    const Rates after = d->storedRates();
    const QString failure = d->refresh->lastFailure();
    switch (outcome) {
    case RateRefresh::Outcome::Stored: {
        d->genuineStored = false;
        const QString refusal = RateRefresh::feedRefusal(*d->parser, d->env.now());
        if (!refusal.isEmpty())
            return QStringLiteral("stored a feed the checks refuse: ") + refusal;
        Rates fed;
        for (qsizetype i = 0; i < d->parser->isoCode().size(); ++i)
            fed.append({d->parser->isoCode().at(i), d->parser->rate().at(i).toDouble()});
        std::sort(fed.begin(), fed.end());
        if (after != fed)
            return QStringLiteral("stored %1 for a feed of %2").arg(describe(after), describe(fed));
        for (const auto& [code, rate] : after) {
            if (!std::isfinite(rate) || rate <= 0.0)
                return QStringLiteral("stored an unusable rate for ") + code;
        }
        const QStringList named = d->namedCodes(after);
        if (named.isEmpty())
            return QStringLiteral("stored a feed without a currency to offer");
        if (d->menuCodes() != named)
            return QStringLiteral("the menu offers %1 instead of %2")
                .arg(d->menuCodes().join(QLatin1Char(',')), named.join(QLatin1Char(',')));
        if (d->dialogs->shown != dialogsBefore)
            return QStringLiteral("a stored feed showed a dialog");
        break;
    }
    case RateRefresh::Outcome::FeedRefused:
    case RateRefresh::Outcome::DatabaseFailed:
        if (failure.isEmpty() && outcome == RateRefresh::Outcome::FeedRefused)
            return QStringLiteral("a refusal without a reason");
        if (after != before)
            return QStringLiteral("a refused feed changed the rates to ") + describe(after);
        if (d->menuCodes() != menuBefore || d->dateLabel->text() != labelBefore)
            return QStringLiteral("a refused feed changed what is shown");
        if (d->parser->date() != dateBefore || !d->parser->isoCode().isEmpty() ||
            d->parser->isoCode().size() != d->parser->rate().size())
            return QStringLiteral("a refused feed left its trace in the reader");
        // Bad content is refused quietly; a database failure is reported.
        if ((d->dialogs->shown != dialogsBefore) !=
            (outcome == RateRefresh::Outcome::DatabaseFailed))
            return QStringLiteral("a refusal with the wrong report: ") + failure;
        break;
    default:
        return QStringLiteral("an outcome no feed should give: %1").arg(static_cast<int>(outcome));
    }
    return QString();
}
