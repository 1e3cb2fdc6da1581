// SPDX-License-Identifier: GPL-3.0-or-later
#include "RateHistory.h"

#include "Database.h"
#include "DateText.h"
#include "RateCalendar.h"
#include "Schema.h"
#include "Texts.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Dates are stored as text in this form, which sorts as the days do, so the max() and <=
// comparisons on the Date column follow the calendar.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
// The longest a store works before it lets the window answer.
constexpr qint64 kSliceMs = 20;

QString kConflict() {
    return Texts::get("RateHistory.kConflict",
                      "l'historique de la BCE donne pour le %1 d'autres taux que ceux déjà "
                      "enregistrés");
}
QString kUnnamedDay() {
    return Texts::get("RateHistory.kUnnamedDay",
                      "l'historique de la BCE ne donne le %1 aucune devise qui ait un nom dans "
                      "Vantelo");
}
QString kHistoryStoreError() {
    return Texts::get("RateHistory.kStoreError",
                      "Erreur lors de l'enregistrement de l'historique des taux BCE : ");
}

// The SQLite result code of a failure (its primary code, 8 for a read-only
// database, 13 for a full disk).
int sqliteCode(const QSqlError& error) {
    // A code that is not a number gives -1, which matches neither code below; the mask keeps the
    // primary code of an extended one, so 264 gives 264 & 0xff = 8, read-only.
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number);
    return number ? (code & 0xff) : -1;
}

constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteFull = 13;

} // namespace

RateHistory::Feed RateHistory::read(const QByteArray& body, const QDateTime& now,
                                    const std::atomic_bool* stop) {
    return EcbReader::read(body, EcbReader::Kind::History, now, stop);
}

RateHistory::Stored RateHistory::store(const QList<Day>& days, const Pause& pause) {
    // A read-only database refuses at once, unless keepInMemory() has moved the history to the
    // temporary table, which this code then writes to.
    if (mDatabase.isReadOnly() && !mInMemory)
        return {Stored::Result::ReadOnly, {}};
    const Stored stored = storeOn(mDatabase.db(), days, pause);
    // Only a plain failure is reported through the database; read-only, full disk, refusal and
    // cancel are left to the caller to word.
    if (stored.result == Stored::Result::Failed)
        reportFailure(stored);
    return stored;
}

void RateHistory::reportFailure(const Stored& stored) {
    mDatabase.DatabaseError(kHistoryStoreError(), false, stored.reason);
}

RateHistory::Stored RateHistory::storeOn(QSqlDatabase& db, const QList<Day>& days,
                                         const Pause& pause) {
    using Result = Stored::Result;
    // Nothing stays of the transaction; the caller words the failure.
    auto failed = [&db](const QSqlError& error, bool rollback) -> Stored {
        // The flag is false for the failures that come before the write transaction has begun, so
        // no rollback is tried when none is open.
        if (rollback)
            db.rollback();
        const int code = sqliteCode(error);
        // Read-only and full disk come back without a reason, since the caller words them; any
        // other error keeps its text.
        if (code == kSqliteReadOnly || code == kSqliteFull)
            return {code == kSqliteFull ? Result::DiskFull : Result::ReadOnly, {}};
        return {Result::Failed, error.text()};
    };
    QSet<QString> named;
    {
        QSqlQuery names(db);
        names.setForwardOnly(true);
        if (!names.exec(QStringLiteral("SELECT IsoCode FROM NomMonnaies WHERE NomComplet <> ''")))
            return failed(names.lastError(), false);
        // Only currencies with a non-empty full name count, their codes upper-cased.
        while (names.next())
            named.insert(names.value(0).toString().toUpper());
    }
    // Taken for writing at once: a write of the window's connection (the
    // preferences, the daily rates) is waited for, not failed on midway.
    QSqlError refused;
    if (!Database::beginWrite(db, &refused))
        return failed(refused, false);
    // One statement of one row, prepared once and bound for each rate.
    QSqlQuery existing(db);
    existing.setForwardOnly(true);
    existing.prepare(QStringLiteral("SELECT IsoCode, Rate FROM TauxBCEHisto WHERE Date = ?"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO TauxBCEHisto (Date, IsoCode, Rate) VALUES (?,?,?)"));
    // The statements are finished before the rollback so none of them is still open in the
    // transaction being undone.
    auto refuse = [&](const QString& why, Result result) -> Stored {
        existing.finish();
        insert.finish();
        db.rollback();
        return {result, why};
    };
    QElapsedTimer slice;
    slice.start();
    qsizetype sinceCheck = 0;
    for (const Day& day : days) {
        // Days already stored are passed over quickly, but a whole history
        // of them still takes a while: the check comes for them too.
        if (pause && sinceCheck >= 512) {
            sinceCheck = 0;
            if (slice.elapsed() >= kSliceMs) {
                if (!pause())
                    return refuse(QString(), Result::Cancelled);
                slice.restart();
            }
        }
        sinceCheck += day.rates.size() + 1;
        bool anyNamed = false;
        for (const ExchangeRate& rate : day.rates)
            anyNamed = anyNamed || named.contains(rate.isoCode());
        // A day with no named currency refuses the whole history: nothing of it is kept.
        if (!anyNamed)
            return refuse(kUnnamedDay().arg(DateText::write(day.date)), Result::Refused);
        const QString date = day.date.toString(kDateFormat);
        existing.bindValue(0, date);
        if (!existing.exec()) {
            const QSqlError error = existing.lastError();
            existing.finish();
            insert.finish();
            return failed(error, true);
        }
        QHash<QString, double> stored;
        while (existing.next())
            stored.insert(existing.value(0).toString(), existing.value(1).toDouble());
        existing.finish();
        // A stored day must match exactly: the same number of currencies and, for each, the same
        // value compared as a double; one extra, missing or different rate refuses the whole
        // history.
        if (!stored.isEmpty()) {
            // Already there: kept as it is, never made poorer or changed.
            bool same = stored.size() == day.rates.size();
            for (qsizetype i = 0; same && i < day.rates.size(); ++i) {
                const ExchangeRate& rate = day.rates.at(i);
                const auto found = stored.constFind(rate.isoCode());
                same = found != stored.constEnd() && found.value() == rate.toDouble();
            }
            if (!same)
                return refuse(kConflict().arg(DateText::write(day.date)), Result::Refused);
            // An equal day adds nothing, and the next one is checked.
            continue;
        }
        for (const ExchangeRate& rate : day.rates) {
            insert.bindValue(0, date);
            insert.bindValue(1, rate.isoCode());
            insert.bindValue(2, rate.toDouble());
            if (!insert.exec()) {
                const QSqlError error = insert.lastError();
                existing.finish();
                insert.finish();
                return failed(error, true);
            }
        }
    }
    existing.finish();
    insert.finish();
    // All days are committed at once, so a refusal or failure on any day leaves none of them
    // stored.
    if (!db.commit())
        return failed(db.lastError(), true);
    return {Result::Done, {}};
}

bool RateHistory::keepInMemory() {
    if (mInMemory)
        return true;
    QSqlQuery query(mDatabase.db());
    // A temporary table of the same name hides the stored one from every
    // statement of this connection, the currency menu's included.
    const bool made =
        query.exec(QStringLiteral("PRAGMA temp_store = MEMORY")) &&
        query.exec(Schema::historyTableStatement(true)) &&
        query.exec(QStringLiteral("INSERT OR IGNORE INTO temp.TauxBCEHisto SELECT Date, "
                                  "IsoCode, Rate FROM main.TauxBCEHisto"));
    // The three statements run in order and stop at the first that fails; mInMemory then stays
    // false, so a later call tries again.
    mInMemory = made;
    return made;
}

std::optional<RateHistory::Rates> RateHistory::ratesFor(const QDate& day,
                                                        const QDateTime& now) const {
    QSqlQuery query(mDatabase.db());
    query.setForwardOnly(true);
    // The primary key (Date, IsoCode) finds the day, and its rates follow.
    query.prepare(QStringLiteral("SELECT Date, IsoCode, Rate FROM TauxBCEHisto WHERE Date = "
                                 "(SELECT max(Date) FROM TauxBCEHisto WHERE Date <= ?)"));
    // The subquery finds the latest stored day not after `day`, so a day without its own
    // publication gets the one before it.
    query.bindValue(0, day.toString(kDateFormat));
    if (!query.exec())
        return std::nullopt;
    Rates found;
    while (query.next()) {
        if (!found.published.isValid())
            found.published = QDate::fromString(query.value(0).toString(), kDateFormat);
        found.codes.append(query.value(1).toString());
        found.rates.append(query.value(2).toDouble());
    }
    // A failing query, an empty table or no stored day on or before `day` all give no rates.
    if (!found.published.isValid())
        return std::nullopt;
    const QDate due = RateCalendar::latestDueRateDay(now);
    found.certain = true;
    // The answer is certain only when no day after the publication, up to `day`, is a working day
    // whose publication is already due; a Friday publication asked for on the Sunday stays certain
    // when the calendar counts neither weekend day as working, but asked for on a working Monday
    // whose rates are due, it is not.
    for (QDate d = found.published.addDays(1); d <= day && found.certain; d = d.addDays(1))
        found.certain = !RateCalendar::isTargetWorkingDay(d) || d > due;
    return found;
}

QPair<QDate, QDate> RateHistory::storedSpan() const {
    QSqlQuery query(mDatabase.db());
    // On an empty table min() and max() give null, which reads as two invalid dates; a failed
    // query gives two invalid dates as well.
    if (!query.exec(QStringLiteral("SELECT min(Date), max(Date) FROM TauxBCEHisto")) ||
        !query.next())
        return {};
    return {QDate::fromString(query.value(0).toString(), kDateFormat),
            QDate::fromString(query.value(1).toString(), kDateFormat)};
}
