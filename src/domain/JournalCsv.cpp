// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalCsv.h"

#include "AmountText.h"
#include "Texts.h"

#include <QStringBuilder>

namespace JournalCsv {

namespace {

bool english(const QLocale& locale) {
    return Texts::languageFor(locale) == QLatin1String("en");
}

// The locale numbers are written in: the decimal comma of French or the
// decimal point of English, whatever the country.
QLocale numberLocale(const QLocale& locale) {
    return english(locale) ? QLocale(QLocale::English, QLocale::UnitedStates)
                           : QLocale(QLocale::French, QLocale::France);
}

QString dateFormat(const QLocale& locale) {
    return english(locale) ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd/MM/yyyy");
}

// Digits, with a full stop and decimals after them, and a minus sign before.
bool isPlainDecimal(const QString& text) {
    qsizetype i = text.startsWith(QLatin1Char('-')) ? 1 : 0;
    bool digits = false;
    bool point = false;
    bool decimals = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            (point ? decimals : digits) = true;
        } else if (c == u'.' && !point && digits) {
            point = true;
        } else {
            return false;
        }
    }
    return digits && (!point || decimals);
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

QString numberField(const QString& plain, const QLocale& locale, QChar separator) {
    if (!isPlainDecimal(plain))
        return textField(plain, separator);
    return AmountText::plainInLocale(plain, 0, numberLocale(locale));
}

QByteArray write(const QList<JournalEntry>& entries, const QLocale& locale) {
    const QChar sep = separator(locale);
    const QString dates = dateFormat(locale);
    const QString stamps = dates + QStringLiteral(" HH:mm:ss");
    const QString latest = Texts::get("JournalCsv.kLatestRates", "dernier taux");
    const QString yes = Texts::get("JournalCsv.kYes", "oui");
    const QString no = Texts::get("JournalCsv.kNo", "non");
    const QLatin1String lineEnd("\r\n");

    QString text;
    const auto addLine = [&](const QStringList& fields) {
        text += fields.join(sep);
        text += lineEnd;
    };
    QStringList fields;
    for (const QString& heading : headings())
        fields.append(textField(heading, sep));
    addLine(fields);
    for (const JournalEntry& entry : entries) {
        fields.clear();
        fields.append(entry.recordedAt.toString(stamps));
        fields.append(textField(entry.reference, sep));
        fields.append(entry.asked.isValid() ? entry.asked.toString(dates) : textField(latest, sep));
        fields.append(entry.published.toString(dates));
        fields.append(entry.dayRuleApplied() ? yes : no);
        fields.append(textField(entry.currencyCode, sep));
        fields.append(textField(entry.currencyName, sep));
        fields.append(numberField(entry.rate, locale, sep));
        fields.append(numberField(entry.vatRate, locale, sep));
        fields.append(textField(figureName(entry.typedField), sep));
        fields.append(numberField(entry.typedText, locale, sep));
        for (const QString& figure : entry.figures)
            fields.append(numberField(figure, locale, sep));
        fields.append(textField(entry.publicationDigest, sep));
        addLine(fields);
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

} // namespace JournalCsv
