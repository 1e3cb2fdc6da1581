// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

// What the program says to assistive technology: the names and descriptions
// of its controls, the announcements of what happened, and the contrast of
// the colours it writes text in. Texts come through Texts::get, so they follow
// the user's language.
namespace AccessibleTexts {

// The three rows of amounts.
enum class AmountRow { BeforeTax, Vat, Total };

// The name of an amount field: its row, then the money it is in. An empty
// `currencyCode` means euros; otherwise `currencyName` is the currency's name
// as the menu shows it ("Dollar des États-Unis"), said in French in the plural
// ("TVA en dollars des États-Unis"), and in English by its code ("VAT in USD").
QString amountFieldName(AmountRow row, const QString& currencyCode = QString(),
                        const QString& currencyName = QString());

// The currency's name in a row of the currency menu, in either order
// ("USD - Dollar des États-Unis", "Dollar des États-Unis - USD").
QString currencyNameOfRow(const QString& row, const QString& code);

// A currency's French name in the plural, lower case, as after "en":
// "Dollar des États-Unis" -> "dollars des États-Unis",
// "Nouveau shekel israélien" -> "nouveaux shekels israéliens".
QString frenchPlural(const QString& currencyName);

// The rate label's name: "Taux de change : 1 € = 1,1692 USD, du 12/01/2026".
// `rateText` is the label's own text ("1 € = 1,1692"); `day` the date of the
// rates as shown; either part is left out when empty.
QString rateLabelName(const QString& rateText, const QString& currencyCode, const QString& day);

// Added to the date of rates that are not the latest due: ", pas à jour".
QString staleSuffix();

// Announcements.
QString ratesUpdated(const QString& rateName);
QString refreshFailed(const QString& dateText);
QString copied(bool valuesOnly);

// Fixed names and descriptions.
QString vatMenuName();
QString currencyMenuName();
QString vatMenuDescription();
QString currencyMenuDescription();
QString sortButtonDescription();
QString vatEntryName();
QString reloadDescription();
QString vatRatesDescription();
QString clipboardDescription();
QString helpDescription();

// WCAG 2 relative luminance of an sRGB colour (0 black .. 1 white), and the
// contrast ratio of two colours (1 .. 21); text passes level AA at 4.5.
double relativeLuminance(const QColor& colour);
double contrastRatio(const QColor& first, const QColor& second);
constexpr double kMinimumTextContrast = 4.5;

} // namespace AccessibleTexts
