// SPDX-License-Identifier: GPL-3.0-or-later
#include "Harness.h"

#include "RatesRun.h"

#include <QSqlQuery>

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

// One run of the program as far as the rates go, on the evening of 6 July
// 2026, offline (the bodies are handed to the refresh directly).
struct FeedHarness::Parts {
    Parts() : run(test) {
        // What is checked is what the table holds, not that it survives a
        // power cut.
        QSqlQuery(run.db->db()).exec(QStringLiteral("PRAGMA synchronous = OFF"));
        test.env.beep = nullptr;
    }

    // In the order of their codes.
    Rates storedRates() {
        Rates rates;
        QSqlQuery query(run.db->db());
        query.exec(QStringLiteral("SELECT IsoCode, Rate FROM TauxBCE"));
        while (query.next())
            rates.append({query.value(0).toString(), query.value(1).toDouble()});
        std::sort(rates.begin(), rates.end());
        return rates;
    }

    QStringList menuCodes() const {
        QStringList codes;
        for (int i = 0; i < run.currencyBox->count(); ++i)
            codes.append(run.currencyBox->itemData(i, CurrencyMenu::kCodeRole).toString());
        return codes;
    }

    // The codes of `rates` that have a name, in the order of the names list.
    QStringList namedCodes(const Rates& rates) {
        QStringList codes;
        QSqlQuery query(run.db->db());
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

    TestEnvironment test;
    RatesRun run;
    const QByteArray genuineFeed = fixture(QStringLiteral("ecb/feed-2026-07-06.xml"));
    bool genuineStored = false;
};

FeedHarness::FeedHarness() : d(std::make_unique<Parts>()) {}

FeedHarness::~FeedHarness() = default;

QString FeedHarness::check(const QByteArray& body) {
    // Every body meets the same stored rates, so that each finding replays
    // on its own: those of the genuine feed, whatever the body before left.
    if (!d->genuineStored) {
        QSqlQuery(d->run.db->db()).exec(QStringLiteral("DELETE FROM TauxBCE"));
        d->run.prefs->SetPrefString(QStringLiteral("DateOfLastRateChange"), QString());
        d->run.refresh->ReadFeed(d->genuineFeed);
        if (d->run.refresh->lastOutcome() != RateRefresh::Outcome::Stored)
            return QStringLiteral("the genuine feed was not stored: ") +
                   d->run.refresh->lastFailure();
        d->genuineStored = true;
    }
    const Rates before = d->storedRates();
    const QStringList menuBefore = d->menuCodes();
    const QString labelBefore = d->run.ratesDateLabel->text();
    const QString dateBefore = d->run.refresh->feedDate();
    d->test.dialogs->clear();

    d->run.refresh->ReadFeed(body);

    // Whatever the outcome, the stored rates are the old ones or the new
    // ones, whole, and the label dates the rates in use.
    const RateRefresh::Outcome outcome = d->run.refresh->lastOutcome();
    const Rates after = d->storedRates();
    const QString failure = d->run.refresh->lastFailure();
    const QString dated = QStringLiteral("Taux de change du : ") + d->run.refresh->ratesDateText();
    switch (outcome) {
    case RateRefresh::Outcome::Stored: {
        d->genuineStored = false;
        const EcbReader::Result read =
            EcbReader::read(body, EcbReader::Kind::Daily, d->test.env.now());
        if (!read.accepted())
            return QStringLiteral("stored a feed the checks refuse: ") + read.refusal;
        if (read.days.first().rates != d->run.refresh->feedRates())
            return QStringLiteral("stored other rates than the feed's");
        Rates fed;
        for (const ExchangeRate& rate : read.days.first().rates)
            fed.append({rate.isoCode(), rate.toDouble()});
        std::sort(fed.begin(), fed.end());
        if (after != fed)
            return QStringLiteral("stored %1 for a feed of %2").arg(describe(after), describe(fed));
        for (const auto& [code, rate] : after) {
            if (!(rate >= ExchangeRate::kMin && rate <= ExchangeRate::kMax))
                return QStringLiteral("stored an unusable rate for ") + code;
        }
        const QStringList named = d->namedCodes(after);
        if (named.isEmpty())
            return QStringLiteral("stored a feed without a currency to offer");
        if (d->menuCodes() != named)
            return QStringLiteral("the menu offers %1 instead of %2")
                .arg(d->menuCodes().join(QLatin1Char(',')), named.join(QLatin1Char(',')));
        if (d->run.storedDate() != d->run.refresh->feedDate() ||
            d->run.refresh->feedDate() != read.dateText)
            return QStringLiteral("the rates were stored under another date");
        // The one word a stored feed may say: the chosen currency is gone.
        for (const QString& message : d->test.dialogs->messages()) {
            if (!message.endsWith(QStringLiteral(" n'est plus publiée par la BCE.")))
                return QStringLiteral("a stored feed showed a dialog: ") + message;
        }
        break;
    }
    case RateRefresh::Outcome::KeptStored:
        if (after != before)
            return QStringLiteral("a feed older than the rates changed them to ") + describe(after);
        if (d->menuCodes() != menuBefore)
            return QStringLiteral("a feed older than the rates changed the menu");
        if (!d->test.dialogs->shown.isEmpty())
            return QStringLiteral("a feed older than the rates showed a dialog");
        break;
    case RateRefresh::Outcome::FeedRefused:
    case RateRefresh::Outcome::DatabaseFailed:
        if (failure.isEmpty())
            return QStringLiteral("a refusal without a reason");
        if (after != before)
            return QStringLiteral("a refused feed changed the rates to ") + describe(after);
        if (d->menuCodes() != menuBefore || d->run.ratesDateLabel->text() != labelBefore)
            return QStringLiteral("a refused feed changed what is shown");
        if (d->run.refresh->feedDate() != dateBefore || !d->run.refresh->feedRates().isEmpty())
            return QStringLiteral("a refused feed left its trace in the reader");
        // Bad content is refused quietly; a database failure is reported.
        if (d->test.dialogs->shown.isEmpty() == (outcome == RateRefresh::Outcome::DatabaseFailed))
            return QStringLiteral("a refusal with the wrong report: ") + failure;
        break;
    default:
        return QStringLiteral("an outcome reading a body cannot give: %1")
            .arg(static_cast<int>(outcome));
    }
    if (d->run.ratesDateLabel->text() != dated)
        return QStringLiteral("the label reads '%1' over rates of %2")
            .arg(d->run.ratesDateLabel->text(), dated);
    return QString();
}
