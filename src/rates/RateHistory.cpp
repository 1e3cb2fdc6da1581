// SPDX-License-Identifier: GPL-3.0-or-later
#include "RateHistory.h"

#include "DBTools.h"
#include "RateCalendar.h"
#include "RateRefresh.h"
#include "Texts.h"
#include "XmlReaderClass.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QXmlStreamReader>

namespace {

const QString kEnvelopeNamespace = QStringLiteral("http://www.gesmes.org/xml/2002-08-01");
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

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
QString kHistoryStoreError() {
    return Texts::get("RateHistory.kStoreError",
                      "Erreur lors de l'enregistrement de l'historique des taux BCE : ");
}

RateHistory::Feed refused(const QString& why) {
    return {{}, why};
}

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

RateHistory::Feed RateHistory::read(const QByteArray& body, const QDateTime& now) {
    const QDate latest = RateCalendar::frankfurtTime(now).date().addDays(1);
    Feed feed;
    QSet<QDate> seenDays;
    QSet<QString> seenCodes;
    Day* day = nullptr;
    bool rootSeen = false;
    bool ended = false;

    QXmlStreamReader reader(body);
    while (!reader.atEnd() && !ended) {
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
            const QString time = XmlReaderClass::attribute(attributes, u"time");
            if (!time.isEmpty()) {
                const QDate date = QDate::fromString(time, kDateFormat);
                if (!date.isValid() || date < firstDay() || date > latest)
                    return refused(kBadDay().arg(time.left(20)));
                if (seenDays.contains(date))
                    return refused(kTwiceDay().arg(time));
                seenDays.insert(date);
                seenCodes.clear();
                feed.days.append(Day{date, {}, {}});
                day = &feed.days.last();
            }
            const QString code = XmlReaderClass::attribute(attributes, u"currency");
            if (code.isEmpty())
                break;
            if (!day)
                return refused(kNotHistoryFeed());
            if (!isCurrencyCode(code))
                return refused(kHistoryBadCode().arg(code.left(20)));
            const QString upper = code.toUpper();
            if (seenCodes.contains(upper))
                return refused(kNotHistoryFeed());
            seenCodes.insert(upper);
            const QString text = XmlReaderClass::attribute(attributes, u"rate");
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

bool RateHistory::store(const QList<Day>& days) {
    QSqlDatabase& db = mDatabase.db();
    if (!db.transaction()) {
        mDatabase.DatabaseError(kHistoryStoreError(), false, db.lastError().text());
        return false;
    }
    // One statement a day: far fewer round trips than one a rate.
    QSqlQuery remove(db);
    remove.prepare(QStringLiteral("DELETE FROM TauxBCEHisto WHERE Date = ?"));
    QHash<qsizetype, QSqlQuery> inserts;
    for (const Day& day : days) {
        const QString date = day.date.toString(kDateFormat);
        remove.bindValue(0, date);
        if (!remove.exec()) {
            mDatabase.DatabaseError(kHistoryStoreError(), true, remove);
            return false;
        }
        const qsizetype count = day.codes.size();
        auto found = inserts.find(count);
        if (found == inserts.end()) {
            QString statement =
                QStringLiteral("INSERT INTO TauxBCEHisto (Date, IsoCode, Rate) VALUES ");
            for (qsizetype i = 0; i < count; ++i)
                statement += i == 0 ? QStringLiteral("(?,?,?)") : QStringLiteral(",(?,?,?)");
            QSqlQuery insert(db);
            insert.prepare(statement);
            found = inserts.insert(count, insert);
        }
        QSqlQuery& insert = found.value();
        for (qsizetype i = 0; i < count; ++i) {
            const int first = static_cast<int>(i * 3);
            insert.bindValue(first, date);
            insert.bindValue(first + 1, day.codes.at(i));
            insert.bindValue(first + 2, day.rates.at(i));
        }
        if (!insert.exec()) {
            mDatabase.DatabaseError(kHistoryStoreError(), true, insert);
            return false;
        }
    }
    inserts.clear();
    remove.finish();
    if (!db.commit()) {
        mDatabase.DatabaseError(kHistoryStoreError(), true, db.lastError().text());
        return false;
    }
    return true;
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
