#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

// The amount text convention: numbers are written with a format pattern and
// read back with a locale-aware reader, both using the decimal separator and
// the digit-grouping separator of the given locale.
//
// Pattern grammar: in the integer part "#" is a digit written only when the
// number has a significant digit there, "0" a digit always written, and a ","
// asks for grouping by thousands; "." marks the decimal separator; after it,
// "0" is a decimal always written and "#" one written only when it is not a
// trailing zero. The value is rounded (half away from zero) to as many
// decimals as the pattern has positions after ".". Anything after the number
// part of the pattern (for instance " %") is copied as it stands. A value with
// more integer digits than the pattern has positions is written whole.
namespace AmountText {

inline constexpr QStringView kDisplayPattern = u"##,###,###.00";
inline constexpr QStringView kEditingPattern = u"########.00";
inline constexpr QStringView kRatePattern = u"##.0 %";
inline constexpr QStringView kExchangeRatePattern = u"###,###.###0";

// `value` written with `pattern`; an empty text for infinities and NaN, which
// have no amount to show.
QString format(double value, QStringView pattern, const QLocale& locale = QLocale());

// The leading number of `text`: an optional sign, digits with the locale's
// grouping separators skipped, the locale's decimal separator and decimals.
// An empty text, or one that does not begin with a number, reads as 0.
double read(QStringView text, const QLocale& locale = QLocale());

// The plain number reader: decimal point ".", no grouping; otherwise as read().
double readPlain(QStringView text);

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
