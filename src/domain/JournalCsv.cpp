// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalCsv.h"

#include "AmountText.h"
#include "Texts.h"

#include <QStringBuilder>

#include <cstdio>

namespace JournalCsv {

namespace {

bool english(const QLocale& locale) {
    return Texts::languageFor(locale) == QLatin1String("en");
}

// The decimal separator of the numbers: the comma of French or the point of
// English, whatever the country.
QChar decimalPoint(const QLocale& locale) {
    return english(locale) ? QLatin1Char('.') : QLatin1Char(',');
}

// dd/mm/yyyy in French, yyyy-mm-dd in English ("" for an invalid date): what
// QDate::toString writes with those formats, without reading a format for
// each of a journal's dates.
QString dateText(const QDate& day, bool english) {
    if (!day.isValid())
        return {};
    char text[32];
    if (english)
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year(), day.month(), day.day());
    else
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", day.day(), day.month(), day.year());
    return QString::fromLatin1(text);
}

// The date and the time on the clock it was recorded by: "13/12/2026 10:15:30".
QString stampText(const QDateTime& at, bool english) {
    if (!at.isValid())
        return {};
    const QTime time = at.time();
    char text[16];
    std::snprintf(text, sizeof text, " %02d:%02d:%02d", time.hour(), time.minute(), time.second());
    return dateText(at.date(), english) + QLatin1String(text);
}

// The six figures' headings, which name the typed field too.
QString figureName(AmountFormulas::Field field) {
    switch (field) {
    case AmountFormulas::EuroNet:
        return Texts::get("JournalCsv.kEuroNet", "HT en euros");
    case AmountFormulas::EuroVat:
        return Texts::get("JournalCsv.kEuroVat", "TVA en euros");
    case AmountFormulas::EuroTotal:
        return Texts::get("JournalCsv.kEuroTotal", "TTC en euros");
    case AmountFormulas::CurrencyNet:
        return Texts::get("JournalCsv.kCurrencyNet", "HT en devise");
    case AmountFormulas::CurrencyVat:
        return Texts::get("JournalCsv.kCurrencyVat", "TVA en devise");
    case AmountFormulas::CurrencyTotal:
        return Texts::get("JournalCsv.kCurrencyTotal", "TTC en devise");
    }
    return {};
}

QStringList headings() {
    QStringList names{
        Texts::get("JournalCsv.kRecordedAt", "Enregistrée le"),
        Texts::get("JournalCsv.kReference", "Référence"),
        Texts::get("JournalCsv.kAsked", "Date demandée"),
        Texts::get("JournalCsv.kPublished", "Publication BCE du"),
        Texts::get("JournalCsv.kDayRule", "Règle du jour appliquée"),
        Texts::get("JournalCsv.kCurrencyCode", "Code devise"),
        Texts::get("JournalCsv.kCurrencyName", "Devise"),
        Texts::get("JournalCsv.kRate", "Taux BCE (devise pour 1 EUR)"),
        Texts::get("JournalCsv.kVatRate", "Taux de TVA (%)"),
        Texts::get("JournalCsv.kTypedField", "Champ saisi"),
        Texts::get("JournalCsv.kTypedText", "Texte saisi"),
    };
    for (int field = 0; field < AmountFormulas::kFieldCount; ++field)
        names.append(figureName(static_cast<AmountFormulas::Field>(field)));
    names.append(Texts::get("JournalCsv.kDigest", "Empreinte SHA-256 de la publication"));
    return names;
}

} // namespace

QChar separator(const QLocale& locale) {
    return english(locale) ? QLatin1Char(',') : QLatin1Char(';');
}

QString textField(const QString& text, QChar separator) {
    QString field = text;
    // A spreadsheet computes a cell that begins with one of these.
    if (!field.isEmpty() && QStringView(u"=+-@\t\r").contains(field.at(0)))
        field.prepend(QLatin1Char('\''));
    if (field.contains(separator) || field.contains(QLatin1Char('"')) ||
        field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n'))) {
        field.replace(QLatin1Char('"'), QLatin1String("\"\""));
        return QLatin1Char('"') % field % QLatin1Char('"');
    }
    return field;
}

namespace {

// numberField() with the decimal separator already chosen: the plain
// decimal's digits as they are, its full stop replaced.
QString numberIn(const QString& plain, QChar decimalPoint, QChar separator) {
    if (!AmountText::isPlainDecimal(plain))
        return textField(plain, separator);
    QString number = plain;
    number.replace(QLatin1Char('.'), decimalPoint);
    return number;
}

} // namespace

QString numberField(const QString& plain, const QLocale& locale, QChar separator) {
    return numberIn(plain, decimalPoint(locale), separator);
}

Lines::Lines(const QLocale& locale)
    : mSeparator(separator(locale)), mDecimalPoint(decimalPoint(locale)), mEnglish(english(locale)),
      mLatest(Texts::get("JournalCsv.kLatestRates", "dernier taux")),
      mYes(Texts::get("JournalCsv.kYes", "oui")), mNo(Texts::get("JournalCsv.kNo", "non")),
      mDamaged(textField(Texts::get("JournalCsv.kDamaged", "ligne endommagée"), mSeparator)) {
    for (int field = 0; field < AmountFormulas::kFieldCount; ++field)
        mFieldNames.append(
            textField(figureName(static_cast<AmountFormulas::Field>(field)), mSeparator));
}

QByteArray Lines::head() const {
    QStringList fields;
    for (const QString& heading : headings())
        fields.append(textField(heading, mSeparator));
    return QByteArray("\xEF\xBB\xBF") + fields.join(mSeparator).toUtf8() + "\r\n";
}

void Lines::append(const JournalEntry& entry, QByteArray& out) const {
    // The line is made as text and appended in UTF-8 at once.
    const QChar sep = mSeparator;
    const QChar numbers = mDecimalPoint;
    if (entry.damaged) {
        // What the row holds, text for text, where the program cannot read
        // it: the day rule's column says why.
        QStringList fields;
        for (int column = 0; column < JournalEntry::kStoredColumns; ++column) {
            if (column == JournalEntry::StoredCurrencyCode)
                fields.append(mDamaged);
            fields.append(textField(entry.stored(column), sep));
        }
        out += fields.join(sep).toUtf8();
        out += "\r\n";
        return;
    }
    QString line = stampText(entry.recordedAt, mEnglish);
    const auto add = [&line, sep](const QString& field) {
        line += sep;
        line += field;
    };
    add(textField(entry.reference, sep));
    add(entry.asked.isValid() ? dateText(entry.asked, mEnglish) : textField(mLatest, sep));
    add(dateText(entry.published, mEnglish));
    add(entry.dayRuleApplied() ? mYes : mNo);
    add(textField(entry.currencyCode, sep));
    add(textField(entry.currencyName, sep));
    add(numberIn(entry.rate, numbers, sep));
    add(numberIn(entry.vatRate, numbers, sep));
    add(mFieldNames.value(static_cast<qsizetype>(entry.typedField)));
    add(numberIn(entry.typedText, numbers, sep));
    for (const QString& figure : entry.figures)
        add(numberIn(figure, numbers, sep));
    add(textField(entry.publicationDigest, sep));
    out += line.toUtf8();
    out += "\r\n";
}

QByteArray write(const QList<JournalEntry>& entries, const QLocale& locale) {
    const Lines lines(locale);
    QByteArray csv = lines.head();
    csv.reserve(qsizetype(256) * (entries.size() + 1));
    for (const JournalEntry& entry : entries)
        lines.append(entry, csv);
    return csv;
}

} // namespace JournalCsv
