// SPDX-License-Identifier: GPL-3.0-or-later
#include "AccessibleTexts.h"

#include "Texts.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace AccessibleTexts {

namespace {

bool english() {
    // Only a locale for which Texts picks "en" counts as English; every other language gets the
    // French-style currency names.
    return Texts::languageFor(QLocale()) == QLatin1String("en");
}

QString inMoney(AmountRow row, const QString& money) {
    switch (row) {
    case AmountRow::BeforeTax:
        return Texts::get("Accessible.kAmountBeforeTax", "Montant hors taxe en %1").arg(money);
    case AmountRow::Vat:
        return Texts::get("Accessible.kAmountVat", "TVA en %1").arg(money);
    case AmountRow::Total:
        return Texts::get("Accessible.kAmountTotal", "Total toutes taxes comprises en %1")
            .arg(money);
    }
    // This covers values outside the enum: the money text alone.
    return money;
}

// French plural of one word of a currency's name.
QString pluralWord(const QString& word) {
    static const QStringList invariable{QStringLiteral("sterling"), QStringLiteral("renminbi")};
    // Empty words and these invariable names come back unchanged.
    if (word.isEmpty() || invariable.contains(word, Qt::CaseInsensitive))
        return word;
    const QChar last = word.back().toLower();
    // Words already ending in s, x or z keep their form, for example "peso" becomes "pesos" but
    // "x" endings stay.
    if (last == QLatin1Char('s') || last == QLatin1Char('x') || last == QLatin1Char('z'))
        return word;
    // Words ending in "eau" take an x, as in "nouveau" to "nouveaux".
    if (word.endsWith(QLatin1String("eau"), Qt::CaseInsensitive))
        return word + QLatin1Char('x');
    // A compound adjective agrees in its last part ("sud-coréen").
    return word + QLatin1Char('s');
}

} // namespace

// The code is stripped on either side of an exact " - ". Example: "USD - Dollar" and "Dollar -
// USD" both give "Dollar" for code "USD". With an empty code or any other shape, the row comes
// back trimmed.
QString currencyNameOfRow(const QString& row, const QString& code) {
    const QString separator = QStringLiteral(" - ");
    if (!code.isEmpty() && row.startsWith(code + separator))
        return row.mid(code.size() + separator.size()).trimmed();
    if (!code.isEmpty() && row.endsWith(separator + code))
        return row.left(row.size() - code.size() - separator.size()).trimmed();
    return row.trimmed();
}

QString frenchPlural(const QString& currencyName) {
    // simplified collapses runs of spaces, and SkipEmptyParts ensures no word is empty. An
    // all-blank name therefore gives "".
    QStringList words = currencyName.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    static const QStringList prepositions{QStringLiteral("de"), QStringLiteral("des"),
                                          QStringLiteral("du"), QStringLiteral("d'")};
    for (QString& word : words) {
        // What follows "de" names a country and keeps its number.
        if (prepositions.contains(word, Qt::CaseInsensitive) ||
            word.startsWith(QLatin1String("d'"), Qt::CaseInsensitive))
            break;
        // Example: "Won sud-coréen" becomes "wons sud-coréens", and "Dollar des États-Unis"
        // becomes "dollars des États-Unis" because plural-making stops at "des".
        word = pluralWord(word);
    }
    if (!words.isEmpty())
        words.first()[0] = words.first().at(0).toLower();
    return words.join(QLatin1Char(' '));
}

QString amountFieldName(AmountRow row, const QString& currencyCode, const QString& currencyName) {
    // An empty code means the amounts are in euros.
    if (currencyCode.isEmpty())
        return inMoney(row, Texts::get("Accessible.kEuros", "euros"));
    // In English, or without a name, the code itself names the money.
    if (english() || currencyName.trimmed().isEmpty())
        return inMoney(row, currencyCode);
    return inMoney(row, frenchPlural(currencyName));
}

QString rateLabelName(const QString& rateText, const QString& currencyCode, const QString& day) {
    // Example: rate "1,0850" with code "USD" gives "Taux de change : 1,0850 USD". The code appears
    // only after a rate, and the day clause only when a day is given.
    QString name = Texts::get("Accessible.kRateLabel", "Taux de change : ");
    if (!rateText.isEmpty())
        name += rateText + (currencyCode.isEmpty() ? QString() : QLatin1Char(' ') + currencyCode);
    if (!day.isEmpty())
        name += Texts::get("Accessible.kRateDay", ", du %1").arg(day);
    return name;
}

QString staleSuffix() {
    return Texts::get("Accessible.kStale", ", pas à jour");
}

QString ratesUpdated(const QString& rateName) {
    return Texts::get("Accessible.kRatesUpdated", "Taux de change mis à jour. %1").arg(rateName);
}

QString refreshFailed(const QString& dateText) {
    return Texts::get("Accessible.kRefreshFailed", "Mise à jour des taux impossible. %1")
        .arg(dateText);
}

QString copied(bool valuesOnly) {
    return valuesOnly
               ? Texts::get("Accessible.kCopiedValues", "Valeurs copiées dans le presse-papiers")
               : Texts::get("Accessible.kCopiedHeadings",
                            "Intitulés et valeurs copiés dans le presse-papiers");
}

QString vatMenuName() {
    return Texts::get("Accessible.kVatMenu", "Taux de TVA");
}
QString currencyMenuName() {
    return Texts::get("Accessible.kCurrencyMenu", "Devise");
}
QString vatMenuDescription() {
    return Texts::get("Accessible.kVatMenuDescription",
                      "Taux de TVA appliqué aux montants ; Ctrl+T pour modifier la liste");
}
QString currencyMenuDescription() {
    return Texts::get("Accessible.kCurrencyMenuDescription",
                      "Devise des montants de droite, convertis au taux de change BCE");
}
QString sortButtonDescription() {
    return Texts::get("Accessible.kSortDescription",
                      "Trie la liste des devises dans l'ordre BCE ou par nom");
}
QString vatEntryName() {
    return Texts::get("Accessible.kVatEntry", "Nouveau taux de TVA en pour cent");
}
QString reloadDescription() {
    return Texts::get("Accessible.kReloadDescription",
                      "Charge les derniers taux de change de la BCE (F5)");
}
QString vatRatesDescription() {
    return Texts::get("Accessible.kVatRatesDescription",
                      "Ajoute ou retire des taux de TVA (Ctrl+T)");
}
QString clipboardDescription() {
    return Texts::get("Accessible.kClipboardDescription",
                      "Copie les montants, seuls (Ctrl+Maj+C) ou avec leurs intitulés "
                      "(Ctrl+Alt+C)");
}
QString helpDescription() {
    return Texts::get("Accessible.kHelpDescription", "Ouvre l'aide (F1)");
}

double relativeLuminance(const QColor& colour) {
    // Each 0–1 sRGB channel is linearised, then weighted, giving 0 for black up to 1 for white.
    const auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) +
           0.0722 * linear(rgb.blueF());
}

double contrastRatio(const QColor& first, const QColor& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // The order of the arguments does not matter. Equal colours give 1, and black on white gives
    // (1+0.05)/(0+0.05) = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace AccessibleTexts
