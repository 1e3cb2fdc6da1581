// SPDX-License-Identifier: GPL-3.0-or-later
#include "Harness.h"

#include "Database.h"
#include "RateCalendar.h"
#include "RateHistory.h"
#include "RateRefresh.h"
#include "TestSupport.h"

#include <QSet>
#include <QSqlQuery>
#include <QTimeZone>

#include <map>

namespace {

// Every row of the history, day by day, code by code.
using Rows = std::map<QString, std::map<QString, double>>;

// Reads the whole rate table into a map keyed by ISO date text and then by currency code. The
// ordered maps let two snapshots be compared with == whatever order SQLite returns the rows in; a
// failed query gives an empty map.
Rows storedRows(Database& db) {
    Rows rows;
    QSqlQuery query(db.db());
    query.exec(QStringLiteral("SELECT Date, IsoCode, Rate FROM TauxBCEHisto"));
    while (query.next())
        rows[query.value(0).toString()][query.value(1).toString()] = query.value(2).toDouble();
    return rows;
}

} // namespace

// The database of one run, with the genuine 90-day history of 27 February
// 2024 stored, read on the evening of 8 March 2024.
struct HistoryHarness::Parts {
    // The members are built in declaration order, so test.env exists before db uses it and db
    // exists before history. The clock is set to 18:00 Paris time, and every read and store in
    // check() uses that instant.
    Parts() : db(test.env, QStringLiteral("Vantelo")), history(db) {
        test.now = QDateTime(QDate(2024, 3, 8), QTime(18, 0), QTimeZone("Europe/Paris"));
        if (!db.InitializeDB(QStringLiteral("Vantelo"), QStringLiteral("Vantelo.sqlite")))
            qFatal("database not opened");
        // Each input rewrites the table, so the table is checked for its contents and not for what
        // survives a crash.
        QSqlQuery(db.db()).exec(QStringLiteral("PRAGMA synchronous = OFF"));
    }
    TestEnvironment test;
    Database db;
    RateHistory history;
    const QByteArray genuine = fixture(QStringLiteral("ecb/hist-90d-2024-02-27.xml"));
    // True while the table holds exactly the genuine history. An input that adds rows clears it,
    // so the next input starts from the genuine days again.
    bool genuineOnly = false;
};

HistoryHarness::HistoryHarness() : d(std::make_unique<Parts>()) {}

HistoryHarness::~HistoryHarness() = default;

QString HistoryHarness::check(const QByteArray& body) {
    const QDateTime now = d->test.now;
    // Every body meets the same stored days, so that each finding replays on
    // its own.
    if (!d->genuineOnly) {
        QSqlQuery(d->db.db()).exec(QStringLiteral("DELETE FROM TauxBCEHisto"));
        if (!d->history.store(RateHistory::read(d->genuine, now).days))
            return QStringLiteral("the genuine history was not stored");
        d->genuineOnly = true;
    }
    const Rows before = storedRows(d->db);
    d->test.dialogs->clear();

    const RateHistory::Feed feed = RateHistory::read(body, now);
    // A reading carries exactly one of a refusal or days: equal emptiness means it has both or
    // neither.
    if (feed.refusal.isEmpty() == feed.days.isEmpty())
        return QStringLiteral("a reading with both days and a refusal, or neither");
    // A refused body breaks nothing, and the table is not touched.
    if (!feed.refusal.isEmpty())
        return QString();

    // What is read is what may be stored.
    const QDate latest = RateCalendar::latestPublishableDay(now);
    QSet<QDate> days;
    Rows fed;
    for (const RateHistory::Day& day : feed.days) {
        // QDate numbers Saturday as 6 and Sunday as 7, so any weekend day, invalid day or day
        // outside the window is rejected.
        if (!day.date.isValid() || day.date < RateHistory::firstDay() || day.date > latest ||
            day.date.dayOfWeek() >= 6)
            return QStringLiteral("read a day the ECB could not have published: ") +
                   day.date.toString(Qt::ISODate);
        if (days.contains(day.date))
            return QStringLiteral("read a day twice");
        days.insert(day.date);
        // A day must have between one and kMaxCurrencies rates.
        if (day.rates.isEmpty() || day.rates.size() > RateHistory::kMaxCurrencies)
            return QStringLiteral("read a day of %1 currencies").arg(day.rates.size());
        auto& rates = fed[day.date.toString(Qt::ISODate)];
        for (const ExchangeRate& read : day.rates) {
            const QString& code = read.isoCode();
            // A code must be a currency code, written in upper case, and appear only once in its
            // day.
            if (!EcbReader::isCurrencyCode(code) || code != code.toUpper() || rates.count(code) > 0)
                return QStringLiteral("read the code '%1'").arg(code);
            const double rate = read.toDouble();
            // The test is written in negated form so that a NaN rate also fails.
            if (!(rate >= ExchangeRate::kMin && rate <= ExchangeRate::kMax))
                return QStringLiteral("read an unusable rate for ") + code;
            rates[code] = rate;
        }
    }

    // What is stored is compared with the snapshot taken before the store.
    const RateHistory::Stored stored = d->history.store(feed.days);
    const Rows after = storedRows(d->db);
    using Result = RateHistory::Stored::Result;
    switch (stored.result) {
    case Result::Done: {
        // The stored days stay as they were; the new ones come whole.
        Rows expected = before;
        for (const auto& [date, rates] : fed) {
            const auto found = before.find(date);
            if (found != before.end() && found->second != rates)
                return QStringLiteral("stored over a different stored day: ") + date;
            expected[date] = rates;
        }
        if (after != expected)
            return QStringLiteral("the stored days are not the old ones and the body's");
        // Once the table differs from the genuine history, the next input rebuilds it.
        if (after != before)
            d->genuineOnly = false;
        for (const RateHistory::Day& day : feed.days) {
            // Each fed day asked for itself must answer with its own date and be marked certain.
            const std::optional<RateHistory::Rates> rates = d->history.ratesFor(day.date, now);
            if (!rates || rates->published != day.date || !rates->certain)
                return QStringLiteral("a stored day does not answer for itself: ") +
                       day.date.toString(Qt::ISODate);
        }
        break;
    }
    // A refusal must give a reason and leave the table exactly as it was.
    case Result::Refused:
        if (stored.reason.isEmpty())
            return QStringLiteral("a refusal without a reason");
        if (after != before)
            return QStringLiteral("a refused history changed the stored days");
        break;
    // Any other result is reported by its integer value.
    default:
        return QStringLiteral("a store that cannot fail here failed: %1")
            .arg(static_cast<int>(stored.result));
    }
    // No outcome of a history store may show a dialog, because the dialogs were cleared before
    // reading.
    if (!d->test.dialogs->shown.isEmpty())
        return QStringLiteral("a history showed a dialog: ") +
               d->test.dialogs->messages().join(QLatin1Char('|'));
    return QString();
}
