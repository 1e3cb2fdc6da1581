// SPDX-License-Identifier: GPL-3.0-or-later
#include "RateHistory.h"

#include "Database.h"
#include "DateText.h"
#include "EcbFeedReader.h"
#include "RateCalendar.h"
#include "RateRefresh.h"
#include "Schema.h"
#include "Texts.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamReader>

namespace {

const QString kEnvelopeNamespace = QStringLiteral("http://www.gesmes.org/xml/2002-08-01");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");
// The longest a store works before it lets the window answer.
constexpr qint64 kSliceMs = 20;

QString kNotHistoryFeed() {
    return Texts::get("RateHistory.kNotHistoryFeed",
                      "la réponse n'est pas un historique des taux de la BCE");
}
QString kBadDay() {
    return Texts::get("RateHistory.kBadDay",
                      "l'historique de la BCE contient une date invalide : « %1 »");
}
QString kTwiceDay() {
    return Texts::get("RateHistory.kTwiceDay", "l'historique de la BCE donne deux fois le %1");
}
QString kHistoryBadCode() {
    return Texts::get("RateHistory.kBadCode",
                      "l'historique de la BCE contient un code de devise invalide : « %1 »");
}
QString kHistoryBadRate() {
    return Texts::get(
        "RateHistory.kBadRate",
        "l'historique de la BCE donne pour %1 le %2 un taux invraisemblable : « %3 »");
}
QString kHistoryIncomplete() {
    return Texts::get("RateHistory.kIncomplete", "l'historique de la BCE est incomplet");
}
QString kUnpublishableDay() {
    return Texts::get("RateHistory.kUnpublishableDay",
                      "l'historique de la BCE donne des taux au %1, que la BCE n'a pas pu "
                      "publier");
}
QString kTooManyCurrencies() {
    return Texts::get("RateHistory.kTooManyCurrencies",
                      "l'historique de la BCE donne plus de %1 devises le %2");
}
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

RateHistory::Feed refused(const QString& why) {
    return {{}, why};
}

QString shortDate(const QDate& day) {
    return DateText::write(day);
}

// The SQLite result code of a failure (its primary code, 8 for a read-only
// database, 13 for a full disk).
int sqliteCode(const QSqlError& error) {
    bool number = false;
    const int code = error.nativeErrorCode().toInt(&number);
    return number ? (code & 0xff) : -1;
}

constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteFull = 13;

} // namespace

bool RateHistory::isCurrencyCode(QStringView code) {
    if (code.size() != 3)
        return false;
    for (const QChar c : code) {
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

RateHistory::Feed RateHistory::read(const QByteArray& body, const QDateTime& now,
                                    const std::atomic_bool* stop) {
    const QDate latest = RateCalendar::latestPublishableDay(now);
    Feed feed;
    QSet<QDate> seenDays;
    QSet<QString> seenCodes;
    Day* day = nullptr;
    bool rootSeen = false;
    bool ended = false;

    QXmlStreamReader reader(body);
    qint64 elements = 0;
    while (!reader.atEnd() && !ended) {
        if (stop && (++elements & 0xfff) == 0 && stop->load(std::memory_order_relaxed))
            return refused(kHistoryIncomplete());
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // No document type, no entity: nothing to expand.
            return refused(kNotHistoryFeed());
        case QXmlStreamReader::StartElement: {
            if (!rootSeen) {
                rootSeen = true;
                if (reader.namespaceUri() != kEnvelopeNamespace ||
                    reader.name() != QLatin1String("Envelope"))
                    return refused(kNotHistoryFeed());
            }
            if (reader.qualifiedName().compare(u"Cube", Qt::CaseInsensitive) != 0)
                break;
            const QXmlStreamAttributes attributes = reader.attributes();
            const QString time = EcbFeedReader::attribute(attributes, u"time");
            if (!time.isEmpty()) {
                const QDate date = QDate::fromString(time, kDateFormat);
                if (!date.isValid() || date < firstDay())
                    return refused(kBadDay().arg(time.left(20)));
                // Never on a weekend, never before the rates are set.
                if (date > latest || date.dayOfWeek() >= 6)
                    return refused(kUnpublishableDay().arg(shortDate(date)));
                if (seenDays.contains(date))
                    return refused(kTwiceDay().arg(time));
                seenDays.insert(date);
                seenCodes.clear();
                feed.days.append(Day{date, {}, {}});
                day = &feed.days.last();
            }
            const QString code = EcbFeedReader::attribute(attributes, u"currency");
            if (code.isEmpty())
                break;
            if (!day)
                return refused(kNotHistoryFeed());
            if (!isCurrencyCode(code))
                return refused(kHistoryBadCode().arg(code.left(20)));
            const QString upper = code.toUpper();
            if (seenCodes.contains(upper))
                return refused(kNotHistoryFeed());
            if (seenCodes.size() >= kMaxCurrencies)
                return refused(kTooManyCurrencies().arg(kMaxCurrencies).arg(shortDate(day->date)));
            seenCodes.insert(upper);
            const QString text = EcbFeedReader::attribute(attributes, u"rate");
            bool number = false;
            const double rate = text.toDouble(&number);
            if (!number || !(rate >= RateRefresh::kMinRate && rate <= RateRefresh::kMaxRate))
                return refused(
                    kHistoryBadRate().arg(upper, day->date.toString(kDateFormat), text.left(20)));
            day->codes.append(upper);
            day->rates.append(rate);
            break;
        }
        case QXmlStreamReader::EndDocument:
            ended = !reader.hasError();
            break;
        default:
            break;
        }
    }
    if (!ended)
        return refused(kHistoryIncomplete());
    if (feed.days.isEmpty())
        return refused(kNotHistoryFeed());
    for (const Day& each : std::as_const(feed.days)) {
        if (each.codes.isEmpty())
            return refused(kHistoryIncomplete());
    }
    return feed;
}

RateHistory::Stored RateHistory::store(const QList<Day>& days, const Pause& pause) {
    if (mDatabase.isReadOnly() && !mInMemory)
        return {Stored::Result::ReadOnly, {}};
    const Stored stored = storeOn(mDatabase.db(), days, pause);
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
        if (rollback)
            db.rollback();
        const int code = sqliteCode(error);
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
        while (names.next())
            named.insert(names.value(0).toString().toUpper());
    }
    if (!db.transaction())
        return failed(db.lastError(), false);
    // One statement of one row, prepared once and bound for each rate.
    QSqlQuery existing(db);
    existing.setForwardOnly(true);
    existing.prepare(QStringLiteral("SELECT IsoCode, Rate FROM TauxBCEHisto WHERE Date = ?"));
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO TauxBCEHisto (Date, IsoCode, Rate) VALUES (?,?,?)"));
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
        bool anyNamed = false;
        for (const QString& code : day.codes)
            anyNamed = anyNamed || named.contains(code);
        if (!anyNamed)
            return refuse(kUnnamedDay().arg(shortDate(day.date)), Result::Refused);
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
        if (!stored.isEmpty()) {
            // Already there: kept as it is, never made poorer or changed.
            bool same = stored.size() == day.codes.size();
            for (qsizetype i = 0; same && i < day.codes.size(); ++i) {
                const auto found = stored.constFind(day.codes.at(i));
                same = found != stored.constEnd() && found.value() == day.rates.at(i);
            }
            if (!same)
                return refuse(kConflict().arg(shortDate(day.date)), Result::Refused);
            continue;
        }
        for (qsizetype i = 0; i < day.codes.size(); ++i) {
            insert.bindValue(0, date);
            insert.bindValue(1, day.codes.at(i));
            insert.bindValue(2, day.rates.at(i));
            if (!insert.exec()) {
                const QSqlError error = insert.lastError();
                existing.finish();
                insert.finish();
                return failed(error, true);
            }
        }
        sinceCheck += day.codes.size() + 1;
        if (pause && sinceCheck >= 512) {
            sinceCheck = 0;
            if (slice.elapsed() >= kSliceMs) {
                if (!pause())
                    return refuse(QString(), Result::Cancelled);
                slice.restart();
            }
        }
    }
    existing.finish();
    insert.finish();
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
    if (!found.published.isValid())
        return std::nullopt;
    const QDate due = RateCalendar::latestDueRateDay(now);
    found.certain = true;
    for (QDate d = found.published.addDays(1); d <= day && found.certain; d = d.addDays(1))
        found.certain = !RateCalendar::isTargetWorkingDay(d) || d > due;
    return found;
}

QPair<QDate, QDate> RateHistory::storedSpan() const {
    QSqlQuery query(mDatabase.db());
    if (!query.exec(QStringLiteral("SELECT min(Date), max(Date) FROM TauxBCEHisto")) ||
        !query.next())
        return {};
    return {QDate::fromString(query.value(0).toString(), kDateFormat),
            QDate::fromString(query.value(1).toString(), kDateFormat)};
}
