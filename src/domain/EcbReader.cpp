// SPDX-License-Identifier: GPL-3.0-or-later
#include "EcbReader.h"

#include "DateText.h"
#include "RateCalendar.h"
#include "Texts.h"

#include <QSet>
#include <QStringList>
#include <QXmlStreamReader>

#include <optional>

namespace {

// The envelope every ECB feed comes in.
const QString kEnvelopeNamespace = QStringLiteral("http://www.gesmes.org/xml/2002-08-01");
// Compared together with the namespace in root(), so an element named Envelope in any other
// namespace is still the wrong root.
const QString kEnvelopeName = QStringLiteral("Envelope");
// History days must match this exactly, with two-digit month and day, while the daily feed's date
// goes through the more lenient feedDay(); it also writes the day in history rate messages.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// Why a daily feed is refused.
QString kNotDailyFeed() {
    return Texts::get("RateRefresh.kNotDailyFeed",
                      "la réponse n'est pas le fichier quotidien des taux de la BCE");
}
QString kNoDate() {
    return Texts::get("RateRefresh.kNoDate", "le fichier de la BCE ne porte pas de date lisible");
}
QString kFutureDate() {
    return Texts::get("RateRefresh.kFutureDate",
                      "le fichier de la BCE est daté du %1, dans le futur");
}
QString kBadCode() {
    return Texts::get("RateRefresh.kBadCode",
                      "le fichier de la BCE contient un code de devise invalide : « %1 »");
}
QString kBadRate() {
    return Texts::get("RateRefresh.kBadRate",
                      "le fichier de la BCE donne pour %1 un taux invraisemblable : « %2 »");
}

// Why a history feed is refused.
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

// The value of the attribute `name`, compared without regard to letter case;
// an absent attribute reads as "".
QString attribute(const QXmlStreamAttributes& attributes, QStringView name) {
    for (const QXmlStreamAttribute& attribute : attributes) {
        // qualifiedName keeps any prefix, so a prefixed attribute such as x:time does not match
        // here.
        if (attribute.qualifiedName().compare(name, Qt::CaseInsensitive) == 0)
            return attribute.value().toString();
    }
    // Absent and empty attributes look the same to callers: cube() ignores both.
    return QString();
}

// One document being read: the days so far and the first fault met.
class Reading {
public:
    using Kind = EcbReader::Kind;

    // The latest publishable day is worked out once from `now`, so every day of one document is
    // judged against the same bound.
    Reading(Kind kind, const QDateTime& now)
        : mKind(kind), mLatestPublishable(RateCalendar::latestPublishableDay(now)) {}

    // The document's first element, which must be the envelope.
    void root(QStringView namespaceUri, QStringView name) {
        // Only the first element reaches here; a wrong root is recorded for both kinds, but only a
        // history faults at once, while a daily feed is refused later in finishDaily().
        if (namespaceUri != kEnvelopeNamespace || name != kEnvelopeName)
            mWrongRoot = true;
        if (mWrongRoot && mKind == Kind::History)
            fault(kNotHistoryFeed());
    }

    void cube(const QXmlStreamAttributes& attributes) {
        // The time is handled before the currency, so one element may both open a day and carry a
        // rate of it.
        const QString time = attribute(attributes, u"time");
        if (!time.isEmpty())
            openDay(time);
        const QString code = attribute(attributes, u"currency");
        // openDay() may have just faulted a history, in which case this element's rate is neither
        // counted nor read.
        if (code.isEmpty() || stopped())
            return;
        // Counted before any check, so the count includes rates refused afterwards.
        ++mResult.currencyEntries;
        addRate(code, attribute(attributes, u"rate"));
    }

    // A history feed stops at its first fault; a daily feed is read to its
    // end, and judged then.
    bool stopped() const { return mKind == Kind::History && !mFault.isEmpty(); }

    // `ended` is false for a document cut short, not well formed, forbidden or stopped;
    // `forbidden` lets a history give its own reason for a document type or entity.
    EcbReader::Result finish(bool ended, bool forbidden, const QDateTime& now) {
        return mKind == Kind::Daily ? finishDaily(ended, now) : finishHistory(ended, forbidden);
    }

private:
    void fault(const QString& why) {
        // Only the first fault is kept, so a daily feed's refusal names its first bad code or rate
        // even though reading went on.
        if (mFault.isEmpty())
            mFault = why;
    }

    void openDay(const QString& time) {
        // Counted for both kinds; finishDaily() refuses a document with more than one.
        ++mDatedCubes;
        if (mKind == Kind::Daily) {
            // A daily date is only stored here and parsed at the end.
            mDateText = time;
            return;
        }
        const QDate date = QDate::fromString(time, kDateFormat);
        if (!date.isValid() || date < EcbReader::firstDay())
            return fault(kBadDay().arg(time.left(20)));
        // Never on a weekend, never before the rates are set.
        if (date > mLatestPublishable || date.dayOfWeek() >= 6)
            return fault(kUnpublishableDay().arg(DateText::write(date)));
        if (mSeenDays.contains(date))
            return fault(kTwiceDay().arg(time));
        mSeenDays.insert(date);
        // Codes are checked per day, so the same code may appear again on the next day.
        mDayCodes.clear();
        // Later rates are appended to this last day until another time attribute opens the next.
        mResult.days.append(DayRates{date, {}});
    }

    void addRate(const QString& code, const QString& text) {
        const bool history = mKind == Kind::History;
        // A history rate before any dated Cube has no day to belong to; this check also guarantees
        // that days.last() exists below.
        if (history && mResult.days.isEmpty())
            return fault(kNotHistoryFeed());
        if (!EcbReader::isCurrencyCode(code))
            return fault((history ? kHistoryBadCode() : kBadCode()).arg(code.left(20)));
        // The codes are kept in capitals: "usd" is USD once more.
        const QString upper = code.toUpper();
        // A daily feed gathers its codes across the whole document, so one code given twice
        // anywhere refuses it.
        QSet<QString>& seen = history ? mDayCodes : mDailyCodes;
        if (seen.contains(upper))
            return fault(history ? kNotHistoryFeed() : kNotDailyFeed());
        // Checked before inserting, so a day holds at most kMaxCurrencies codes and the next one
        // faults.
        if (history && seen.size() >= EcbReader::kMaxCurrencies)
            return fault(kTooManyCurrencies()
                             .arg(EcbReader::kMaxCurrencies)
                             .arg(DateText::write(mResult.days.last().date)));
        seen.insert(upper);
        // fromText() trims the text and keeps it within ExchangeRate's bounds.
        const std::optional<ExchangeRate> rate = ExchangeRate::fromText(upper, text);
        if (!rate) {
            if (history)
                return fault(kHistoryBadRate().arg(
                    upper, mResult.days.last().date.toString(kDateFormat), text.left(20)));
            return fault(kBadRate().arg(upper, text.left(20)));
        }
        if (history)
            mResult.days.last().rates.append(*rate);
        else
            mDailyRates.append(*rate);
    }

    // A refusal drops the days read and keeps only the count of entries.
    EcbReader::Result refused(const QString& why) {
        EcbReader::Result result;
        result.refusal = why;
        result.currencyEntries = mResult.currencyEntries;
        return result;
    }

    EcbReader::Result finishDaily(bool ended, const QDateTime& now) {
        // The order of the checks decides the reason given: structure first, then a missing date,
        // then no rate at all, then the first rate fault, then the date itself.
        if (!ended || mWrongRoot || mDatedCubes > 1)
            return refused(kNotDailyFeed());
        if (mDatedCubes == 0)
            return refused(kNoDate());
        if (mResult.currencyEntries == 0)
            return refused(kNotDailyFeed());
        if (!mFault.isEmpty())
            return refused(mFault);
        const QDate date = EcbReader::feedDay(mDateText);
        if (!date.isValid())
            return refused(kNoDate());
        if (date > RateCalendar::latestPlausibleFeedDay(now))
            return refused(kFutureDate().arg(mDateText.left(20)));
        // The rates keep document order, whether they stood before or after the dated Cube.
        mResult.days = {DayRates{date, mDailyRates}};
        mResult.dateText = mDateText;
        return mResult;
    }

    EcbReader::Result finishHistory(bool ended, bool forbidden) {
        // Unlike a daily feed, a recorded fault wins over a forbidden or unfinished document.
        if (!mFault.isEmpty())
            return refused(mFault);
        if (forbidden)
            return refused(kNotHistoryFeed());
        if (!ended)
            return refused(kHistoryIncomplete());
        if (mResult.days.isEmpty())
            return refused(kNotHistoryFeed());
        for (const DayRates& day : std::as_const(mResult.days)) {
            // A day opened with no rate after it, such as a final time attribute, makes the
            // history incomplete.
            if (day.rates.isEmpty())
                return refused(kHistoryIncomplete());
        }
        return mResult;
    }

    const Kind mKind;
    const QDate mLatestPublishable;
    EcbReader::Result mResult;
    QString mFault;
    bool mWrongRoot = false;
    int mDatedCubes = 0;
    // History: the days read and the codes of the day being read.
    QSet<QDate> mSeenDays;
    QSet<QString> mDayCodes;
    // Daily feed: its date, and its rates with their codes, which belong to
    // its one day wherever they stand in the document.
    QString mDateText;
    QSet<QString> mDailyCodes;
    QList<ExchangeRate> mDailyRates;
};

} // namespace

bool EcbReader::isCurrencyCode(QStringView code) {
    if (code.size() != 3)
        return false;
    for (const QChar c : code) {
        // Compared code unit by code unit, so only ASCII letters pass; "usd" passes and addRate()
        // capitalizes it.
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return true;
}

QDate EcbReader::feedDay(const QString& text) {
    const QStringList pieces = text.split(QLatin1Char('-'));
    // Fewer than three pieces, as in "2024-05", name no day.
    if (pieces.size() < 3)
        return QDate();
    int numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        numbers[i] = pieces.at(i).toInt(&ok, 10);
        if (!ok)
            return QDate();
    }
    // QDate refuses impossible days such as 30 February, and finishDaily() then reports no
    // readable date.
    return QDate(numbers[0], numbers[1], numbers[2]);
}

EcbReader::Result EcbReader::read(const QByteArray& document, Kind kind, const QDateTime& now,
                                  const std::atomic_bool* stop) {
    Reading reading(kind, now);
    QXmlStreamReader reader(document);
    bool rootSeen = false;
    bool ended = false;
    bool forbidden = false;
    qint64 tokens = 0;
    // The loop ends at the end of the data, at the end of the document, at a forbidden token or at
    // a history's first fault.
    while (!reader.atEnd() && !ended && !forbidden && !reading.stopped()) {
        // The flag is polled once every 4096 tokens; leaving here keeps `ended` false, so a
        // stopped reading is always refused.
        if (stop && (++tokens & 0xfff) == 0 && stop->load(std::memory_order_relaxed))
            break;
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            // The feeds have no document type and no entity: refusing them
            // keeps entity expansion (and its memory bombs) out of the
            // reading.
            forbidden = true;
            break;
        case QXmlStreamReader::StartElement:
            if (!rootSeen) {
                rootSeen = true;
                // name() is the local name, so an envelope with a prefix still matches when its
                // namespace is right.
                reading.root(reader.namespaceUri(), reader.name());
            }
            // qualifiedName keeps any prefix, so a prefixed element such as ns:Cube is not read.
            if (reader.qualifiedName().compare(u"Cube", Qt::CaseInsensitive) == 0)
                reading.cube(reader.attributes());
            break;
        case QXmlStreamReader::EndDocument:
            // A reader error ends the loop through atEnd() without this token, so only a clean end
            // of the document counts as ended.
            ended = !reader.hasError();
            break;
        default:
            break;
        }
    }
    // A forbidden document is never treated as ended.
    return reading.finish(ended && !forbidden, forbidden, now);
}
