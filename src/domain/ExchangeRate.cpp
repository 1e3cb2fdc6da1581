// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeRate.h"

#include <QLocale>

#include <algorithm>
#include <string>
#include <utility>

namespace {

bool isAsciiDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// An unsigned decimal with a full stop and an optional exponent of one to
// three digits: what the ECB's feeds write, and what a stored rate turns back
// into. Read by hand: a history holds a quarter of a million rates.
std::optional<mpq_class> exactDecimal(QStringView text) {
    const qsizetype size = text.size();
    qsizetype at = 0;
    // A leading plus is accepted, a minus is not, so a negative rate never parses.
    if (at < size && text[at] == u'+')
        ++at;
    std::string digits;
    digits.reserve(size_t(size));
    while (at < size && isAsciiDigit(text[at]))
        digits += char(text[at++].unicode());
    long exponent = 0;
    if (at < size && text[at] == u'.') {
        ++at;
        while (at < size && isAsciiDigit(text[at])) {
            digits += char(text[at++].unicode());
            --exponent;
        }
    }
    // Refuses "", "." and a text that begins with the exponent.
    if (digits.empty())
        return std::nullopt;
    if (at < size && (text[at] == u'e' || text[at] == u'E')) {
        ++at;
        const bool negative = at < size && text[at] == u'-';
        if (at < size && (text[at] == u'+' || text[at] == u'-'))
            ++at;
        long written = 0;
        int count = 0;
        // Up to four digits are read so that a fourth is seen and refused below.
        while (at < size && isAsciiDigit(text[at]) && count <= 3) {
            written = written * 10 + (text[at++].unicode() - u'0');
            ++count;
        }
        if (count == 0 || count > 3)
            return std::nullopt;
        exponent += negative ? -written : written;
    }
    // Anything left over, such as a comma, a blank or a letter, refuses the whole text.
    if (at != size)
        return std::nullopt;
    const mpz_class numerator(digits, 10);
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10,
                  static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    // Example: "1.5e2" gives 15 with exponent 1, so 150; "1e-05" gives 1 over 10^5.
    mpq_class value = exponent < 0 ? mpq_class(numerator, scale) : mpq_class(numerator * scale);
    // A fraction built from numerator and denominator is not reduced by itself, and GMP's
    // comparisons and equality expect reduced values.
    value.canonicalize();
    return value;
}

} // namespace

ExchangeRate::ExchangeRate(QString isoCode, QString text, mpq_class value)
    : mIsoCode(std::move(isoCode)), mText(std::move(text)), mValue(std::move(value)),
      mDouble(mText.toDouble()) {}

std::optional<ExchangeRate> ExchangeRate::fromText(const QString& isoCode, const QString& text) {
    const QString trimmed = text.trimmed();
    static const mpq_class smallest(kMin);
    static const mpq_class largest(kMax);
    const std::optional<mpq_class> value = exactDecimal(trimmed);
    if (!value || *value < smallest || *value > largest)
        return std::nullopt;
    // The trimmed text is the one kept, so text() carries no blanks.
    return ExchangeRate(isoCode.toUpper(), trimmed, *value);
}

std::optional<ExchangeRate> ExchangeRate::fromStored(const QString& isoCode, double stored) {
    // 'g' with QLocale::FloatingPointShortest: the shortest text that reads
    // back as the same double.
    return fromText(isoCode, QString::number(stored, 'g', QLocale::FloatingPointShortest));
}

int ExchangeRate::decimals() const {
    const qsizetype point = mText.indexOf(QLatin1Char('.'));
    if (point < 0)
        return 0;
    qsizetype end = point + 1;
    // Counting stops at the exponent: "1.5e-3" gives 1.
    while (end < mText.size() && mText.at(end).isDigit())
        ++end;
    return int(end - point - 1);
}

QString ExchangeRate::plainText() const {
    const qsizetype exponent = mText.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (exponent < 0)
        return mText;
    // The value is a decimal: as many places as the mantissa has, less the
    // exponent, write it whole.
    const QString mantissa = mText.left(exponent);
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    // Example: "1.5e-3" has 1 place in its mantissa and exponent -3, so 4 places.
    const long places = std::max(0L, long(point < 0 ? 0 : mantissa.size() - point - 1) -
                                         mText.mid(exponent + 1).toLong());
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(places));
    const mpq_class scaled = mValue * scale;
    // The scaled value is always a whole number, so this division loses nothing: 0.0015 × 10^4 is
    // 15.
    QString digits =
        QString::fromStdString(mpz_class(scaled.get_num() / scaled.get_den()).get_str());
    if (places == 0)
        return digits;
    if (digits.size() <= places)
        digits.prepend(QString(places - digits.size() + 1, QLatin1Char('0')));
    digits.insert(digits.size() - places, QLatin1Char('.'));
    return digits;
}
