// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <gmpxx.h>

// The amount text convention: numbers are written with a format pattern and
// read back with a locale-aware reader, both using the decimal separator and
// the digit-grouping separator of the given locale.
//
// Pattern grammar: in the integer part "#" is a digit written only when the
// number has a significant digit there, "0" a digit always written, and a ","
// asks for grouping by thousands; "." marks the decimal separator; after it,
// "0" is a decimal always written and "#" one written only when it is not a
// trailing zero. The value is rounded half away from zero to as many decimals
// as the pattern has positions after "."; this is the only rounding a figure
// ever goes through. Anything after the number part of the pattern (for
// instance " %") is copied as it stands. A value with more integer digits
// than the pattern has positions is written whole.
//
// Amounts are exact: a text reads as the exact decimal it shows (readExact),
// and a computation on such values is written from its exact result.
namespace AmountText {

inline constexpr QStringView kDisplayPattern = u"##,###,###.00";
inline constexpr QStringView kEditingPattern = u"########.00";
// One decimal always, a second one where the rate has it (1,75 %).
inline constexpr QStringView kRatePattern = u"##.0# %";
inline constexpr QStringView kExchangeRatePattern = u"###,###.###0";

// The exact value `pattern` writes: `value` written with `pattern`.
QString format(const mpq_class& value, QStringView pattern, const QLocale& locale = QLocale());

// A double written with `pattern`: the double is taken as the decimal of its
// shortest text (the one that reads back as the same double), so that 2.675
// or a rate of 1.75 is written as it reads, not as its binary approximation.
// An empty text for infinities and NaN, which have no amount to show.
QString format(double value, QStringView pattern, const QLocale& locale = QLocale());

// The decimal of the shortest text of a finite `value` (0 for infinities and
// NaN). A decimal of at most 15 significant digits read into a double, such as
// a VAT rate or an exchange rate, comes back exactly.
mpq_class exact(double value);

// The leading number of `text`: an optional sign, digits with the locale's
// grouping separators skipped, the locale's decimal separator and decimals.
// An empty text, or one that does not begin with a number, reads as 0.
double read(QStringView text, const QLocale& locale = QLocale());
// The same number, exactly.
mpq_class readExact(QStringView text, const QLocale& locale = QLocale());

// The plain number reader: decimal point ".", no grouping; otherwise as read().
double readPlain(QStringView text);
// Whether `text` is a plain decimal, as the journal stores its numbers:
// digits, with a full stop and decimals after them, and a minus sign before
// ("1234.56", "-0.5", "20"); never "", ".5", "1.", "1e3" or a grouping.
bool isPlainDecimal(QStringView text);

// `text` read exactly and written again with `pattern`.
QString reformat(QStringView text, QStringView pattern, const QLocale& locale = QLocale());

// A figure as a spreadsheet reads it back as the same number: `shown` (an
// amount as a field shows it, in any of its forms) without its grouping
// separators, and with a 0 before a leading decimal separator. An empty text
// stays empty; the digits are kept as they are.
QString copyForm(QStringView shown, const QLocale& locale = QLocale());

// A number written plainly (full stop, no grouping, as a database or a feed
// writes it) in the decimal form of `locale`, without grouping, with at least
// `decimals` decimals and never fewer than it has. An empty text for a text
// that is no number.
QString plainInLocale(QStringView plain, int decimals, const QLocale& locale = QLocale());

// `value` rounded half away from zero to `decimals` places, counted in units
// of the last place: 589 for 5.885 to 2 places, -268 for -2.675. The same
// rounding format() writes.
mpz_class roundedUnits(const mpq_class& value, int decimals);

// `value` rounded half away from zero to `decimals` places, as a double.
double rounded(double value, int decimals);

inline QString displayForm(const mpq_class& value, const QLocale& locale = QLocale()) {
    return format(value, kDisplayPattern, locale);
}
inline QString displayForm(double value, const QLocale& locale = QLocale()) {
    return format(value, kDisplayPattern, locale);
}
inline QString editingForm(double value, const QLocale& locale = QLocale()) {
    return format(value, kEditingPattern, locale);
}
inline QString rateForm(double value, const QLocale& locale = QLocale()) {
    return format(value, kRatePattern, locale);
}

} // namespace AmountText
