// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalRecording.h"

#include "AmountText.h"
#include "DateText.h"
#include "ExchangeRate.h"
#include "PublicationDigest.h"
#include "RatesInUse.h"
#include "Texts.h"

#include <QStringList>

namespace JournalRecording {

namespace {

using AmountFormulas::Field;

// Plain decimals: a full stop, no grouping.
const QLocale kPlain = QLocale::c();
// Every figure an entry holds is written with exactly two decimals, so the six texts can be
// compared as strings: for example, 5.5 becomes "5.50".
constexpr QStringView kCents = u"0.00";
// A VAT rate as the menu keeps it: up to two decimals, none written when nil.
constexpr QStringView kVatPlain = u"0.##";

} // namespace

QString kNoRate() {
    return Texts::get("JournalRecording.kNoRate",
                      "Rien n'a été enregistré : aucun taux de change ne s'applique. Choisissez "
                      "une devise que la BCE publie à la date des taux.");
}
QString kNoVatRate() {
    return Texts::get("JournalRecording.kNoVatRate",
                      "Rien n'a été enregistré : aucun taux de TVA n'est choisi.");
}
QString kEmptyField() {
    return Texts::get("JournalRecording.kEmptyField",
                      "Rien n'a été enregistré : un montant est vide. Tapez un montant pour que "
                      "les six soient calculés.");
}
QString kFiguresStale() {
    return Texts::get("JournalRecording.kFiguresStale",
                      "Rien n'a été enregistré : les montants affichés n'ont pas été calculés "
                      "avec les taux choisis. Tapez le montant à nouveau.");
}

// A blank or whitespace-only field gives "", which build takes as an empty field. Any other text
// is read exactly in the field's locale and written plain at the cent, so "1 234,5" becomes
// "1234.50".
QString plainFigure(const QString& shown, const QLocale& locale) {
    if (shown.trimmed().isEmpty())
        return QString();
    return AmountText::format(AmountText::readExact(shown, locale), kCents, kPlain);
}

QString inLocale(const QString& plain, const QLocale& locale) {
    return AmountText::plainInLocale(plain, 0, locale);
}

// An empty plain text gives an empty string without being read.
QString displayed(const QString& plain, const QLocale& locale) {
    if (plain.isEmpty())
        return QString();
    return AmountText::displayForm(AmountText::readExact(plain, kPlain), locale);
}

QString vatShown(const QString& plain, const QLocale& locale) {
    return AmountText::format(AmountText::readExact(plain, kPlain), AmountText::kRatePattern,
                              locale);
}

std::optional<std::array<QString, AmountFormulas::kFieldCount>>
recompute(const JournalEntry& entry) {
    // Every number of the entry must be readable: the rate for its currency, the typed amount and
    // the VAT rate. If any one is not, no figures are given at all, never a partial set.
    const std::optional<ExchangeRate> rate = ExchangeRate::fromText(entry.currencyCode, entry.rate);
    if (!rate || !AmountText::isPlainDecimal(entry.typedText) ||
        !AmountText::isPlainDecimal(entry.vatRate))
        return std::nullopt;
    const mpq_class typed = AmountText::readExact(entry.typedText, kPlain);
    const mpq_class vat = AmountText::readExact(entry.vatRate, kPlain);
    std::array<QString, AmountFormulas::kFieldCount> figures;
    // The typed field keeps the typed amount, only rounded to the cent. The other slots come from
    // AmountFormulas::compute, and an output without a value leaves its slot "".
    figures[entry.typedField] = AmountText::format(typed, kCents, kPlain);
    for (const AmountFormulas::Output& output :
         AmountFormulas::compute(entry.typedField, typed, vat, rate->value())) {
        if (output.value)
            figures[output.field] = AmountText::format(*output.value, kCents, kPlain);
    }
    return figures;
}

Built build(const Shown& shown) {
    const RatesInUse& rates = *shown.rates;
    // The checks run in this order, so a missing exchange rate is reported before a missing VAT
    // rate, and both before an empty field.
    if (rates.currencyCode().isEmpty() || !rates.rate() || !rates.published().isValid())
        return {std::nullopt, kNoRate()};
    if (!shown.vatRate)
        return {std::nullopt, kNoVatRate()};
    JournalEntry entry;
    // Each of the six fields must hold text. The first empty one refuses the whole entry.
    for (int i = 0; i < AmountFormulas::kFieldCount; ++i) {
        entry.figures[i] = plainFigure(shown.texts[i], shown.locale);
        if (entry.figures[i].isEmpty())
            return {std::nullopt, kEmptyField()};
    }
    entry.recordedAt = shown.now;
    entry.reference = QStringLiteral("");
    entry.asked = rates.asked();
    entry.published = rates.published();
    entry.currencyCode = rates.currencyCode();
    entry.currencyName = shown.currencyName;
    entry.rate = rates.rate()->plainText();
    // The VAT rate is stored plain, as the menu keeps it: 5.5 gives "5.5" and 20 gives "20".
    entry.vatRate = AmountText::format(AmountText::exact(*shown.vatRate), kVatPlain, kPlain);
    entry.publicationDigest = PublicationDigest::sha256(rates.publication());

    // The figures shown come from the field last edited, or, after a change
    // of rate, from its column's amount excluding tax: the entry is made
    // only when they are what the rates in use give.
    const Field column = shown.edited < AmountFormulas::CurrencyNet ? AmountFormulas::EuroNet
                                                                    : AmountFormulas::CurrencyNet;
    // Two sources are tried in turn. The first is the field last edited, then the amount excluding
    // tax of its column: EuroNet for fields below CurrencyNet, otherwise CurrencyNet. For example,
    // edited EuroTotal tries EuroTotal, then EuroNet. When the edited field is already a net
    // amount, the same source is tried twice.
    for (const Field source : {shown.edited, column}) {
        entry.typedField = source;
        // The locale's decimal point becomes "." so that recompute, which reads only plain
        // decimals, can read the text. A text it cannot read makes recompute give none, and the
        // next source is tried.
        entry.typedText = AmountText::copyForm(shown.texts[source], shown.locale)
                              .replace(shown.locale.decimalPoint(), QLatin1String("."));
        const auto again = recompute(entry);
        // All six cent-rounded texts must match, so a difference of one cent in any figure refuses
        // this source. The entry returned keeps the typedField of the first source that matches.
        if (again && *again == entry.figures)
            return {entry, QString()};
    }
    return {std::nullopt, kFiguresStale()};
}

QString figureName(AmountFormulas::Field field, const QString& currencyCode) {
    QString row;
    // The fields are taken as net, VAT and total in turn. field % 3 picks the row and the
    // comparison with CurrencyNet picks the unit. For example, field 4, at or past CurrencyNet,
    // gives 4 % 3 = 1: "TVA" followed by the currency code.
    switch (field % 3) {
    case 0:
        row = Texts::get("JournalRecording.kNet", "HT");
        break;
    case 1:
        row = Texts::get("JournalRecording.kVat", "TVA");
        break;
    default:
        row = Texts::get("JournalRecording.kTotal", "TTC");
        break;
    }
    const QString unit = field < AmountFormulas::CurrencyNet ? QStringLiteral("€") : currencyCode;
    return row + QLatin1Char(' ') + unit;
}

QString summary(const JournalEntry& entry, const QLocale& locale) {
    QStringList lines;
    const QString published = DateText::write(entry.published, Texts::dateLocale(locale));
    // There are three cases. With no asked date, the latest rate is shown. When the day rule moved
    // the date, both dates are shown. Otherwise the published date is written for both places,
    // through %1 used twice.
    if (!entry.asked.isValid())
        lines << Texts::get("JournalRecording.kSummaryLatest", "Dernier taux : BCE du %1")
                     .arg(published);
    else if (entry.dayRuleApplied())
        lines << Texts::get("JournalRecording.kSummaryMoved",
                            "Date demandée : %1, taux BCE publié le %2")
                     .arg(DateText::write(entry.asked, Texts::dateLocale(locale)), published);
    else
        lines << Texts::get("JournalRecording.kSummaryAsked", "Date demandée : %1, taux BCE du %1")
                     .arg(published);
    lines << Texts::get("JournalRecording.kSummaryRate", "1 EUR = %1 %2 (%3)")
                 .arg(inLocale(entry.rate, locale), entry.currencyCode, entry.currencyName);
    lines << Texts::get("JournalRecording.kSummaryVat", "TVA : %1")
                 .arg(vatShown(entry.vatRate, locale));
    // Each of the six figures gets one line, in field order, and the figure that was typed is
    // marked.
    for (int i = 0; i < AmountFormulas::kFieldCount; ++i) {
        const auto field = static_cast<AmountFormulas::Field>(i);
        QString line = figureName(field, entry.currencyCode) + QStringLiteral(" : ") +
                       displayed(entry.figures[i], locale);
        if (field == entry.typedField)
            line += Texts::get("JournalRecording.kSummaryTyped", " (tapé)");
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace JournalRecording
