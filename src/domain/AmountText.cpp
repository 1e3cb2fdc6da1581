// SPDX-License-Identifier: GPL-3.0-or-later
#include "AmountText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace AmountText {

namespace {

// decimals counts the positions after "."; minDecimals is the position of the last "0" among them;
// minIntegerDigits counts the "0"s before "."; suffix is the untouched rest.
struct Pattern {
    int minIntegerDigits = 0;
    bool grouping = false;
    int decimals = 0;
    int minDecimals = 0;
    QStringView suffix;
};

// "##.0# %" parses as 2 decimals, 1 of them required, no required integer digit, and the suffix "
// %". "###,###.###0" parses as grouping with 4 decimals, all 4 required.
Pattern parse(QStringView pattern) {
    Pattern p;
    qsizetype i = 0;
    bool inDecimals = false;
    for (; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'.' && !inDecimals) {
            inDecimals = true;
        } else if (c == u'#' || c == u'0') {
            if (inDecimals) {
                ++p.decimals;
                // The last "0" fixes the minimum, so "#0" after the point still keeps two
                // decimals.
                if (c == u'0')
                    p.minDecimals = p.decimals;
            } else if (c == u'0') {
                ++p.minIntegerDigits;
            }
        } else if (c == u',' && !inDecimals) {
            p.grouping = true;
        } else {
            // A second ".", a "," after the point, or any other character ends the number part.
            // Everything from there on is the suffix.
            break;
        }
    }
    p.suffix = pattern.mid(i);
    return p;
}

// 10^exponent; the small powers, which every figure needs, made once.
const mpz_class& powerOfTen(int exponent) {
    // 10^0 to 10^23 are built once, on first use, and then shared.
    static const auto small = [] {
        std::array<mpz_class, 24> powers;
        powers[0] = 1;
        for (size_t i = 1; i < powers.size(); ++i)
            powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    if (exponent >= 0 && exponent < static_cast<int>(small.size()))
        return small[static_cast<size_t>(exponent)];
    // The result for a larger exponent lives in one per-thread variable. The next large call on
    // the same thread overwrites it, so the reference must be used before that.
    thread_local mpz_class large;
    mpz_ui_pow_ui(large.get_mpz_t(), 10, static_cast<unsigned long>(exponent));
    return large;
}

// |value| 10^decimals rounded half away from zero, into `scaled`: the one
// rounding every figure goes through.
void roundedMagnitude(const mpq_class& value, int decimals, mpz_class& scaled) {
    // floor((2 |n| 10^decimals + d) / 2d), all in integers.
    mpz_class twice;
    // For 2.675 = 107/40 at 2 places: 107·100·2 + 40 = 21440, and 21440 floor-divided by 80 is
    // 268. Adding d before dividing by 2d rounds halves upward on the magnitude.
    mpz_abs(scaled.get_mpz_t(), value.get_num_mpz_t());
    mpz_mul(scaled.get_mpz_t(), scaled.get_mpz_t(), powerOfTen(decimals).get_mpz_t());
    mpz_mul_2exp(scaled.get_mpz_t(), scaled.get_mpz_t(), 1);
    mpz_add(scaled.get_mpz_t(), scaled.get_mpz_t(), value.get_den_mpz_t());
    mpz_mul_2exp(twice.get_mpz_t(), value.get_den_mpz_t(), 1);
    mpz_fdiv_q(scaled.get_mpz_t(), scaled.get_mpz_t(), twice.get_mpz_t());
}

// Decimal digits of |value| rounded half away from zero to `decimals`
// places: integer digits (without leading zeros) and decimal digits.
void roundedDigits(const mpq_class& value, int decimals, std::string& integer,
                   std::string& fraction) {
    mpz_class scaled;
    roundedMagnitude(value, decimals, scaled);
    char buffer[128];
    // mpz_sizeinbase can count one digit too many. The +2 leaves room for a sign and the
    // terminator. The stack buffer serves whenever the digits fit in it.
    const size_t length = mpz_sizeinbase(scaled.get_mpz_t(), 10) + 2;
    std::string digits = length <= sizeof buffer
                             ? std::string(mpz_get_str(buffer, 10, scaled.get_mpz_t()))
                             : scaled.get_str();
    // Padding to decimals + 1 digits guarantees an integer position: a scaled value of 5 at 2
    // places becomes "005", which splits as "0" and "05".
    if (static_cast<int>(digits.size()) <= decimals)
        digits.insert(0, static_cast<size_t>(decimals + 1) - digits.size(), '0');
    const size_t integerLength = digits.size() - static_cast<size_t>(decimals);
    fraction = digits.substr(integerLength);
    const size_t firstSignificant = digits.find_first_not_of('0');
    // An integer part of only zeros gives an empty string, so the caller decides whether a "0" is
    // written.
    integer = firstSignificant >= integerLength
                  ? std::string()
                  : digits.substr(firstSignificant, integerLength - firstSignificant);
}

// Plain space, no-break space and narrow no-break space are all treated as the same separator.
bool isSpaceSeparator(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

// The leading number of `text` as plain digits: an optional "-", digits, and
// "." before the decimals; empty when the text does not begin with a number.
std::string leadingNumber(QStringView text, QStringView decimalPoint, QStringView groupSeparator) {
    // When the locale groups with a space, any of the three spaces is accepted, so a text typed
    // with a plain space still reads in a locale whose separator is a no-break space.
    const bool spaceGroups = groupSeparator.size() == 1 && isSpaceSeparator(groupSeparator.at(0));
    std::string number;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // "-", "+" and U+2212 are all accepted as a sign. Only a minus is kept.
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+' || text.at(i) == QChar(0x2212))) {
        if (text.at(i) != u'+')
            number += '-';
        ++i;
    }
    bool digits = false;
    bool inDecimals = false;
    // Grouping separators are skipped between digits only: a text that starts
    // with one does not begin with a number.
    while (i < n) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9') {
            number += static_cast<char>(c.unicode());
            digits = true;
            ++i;
        } else if (!inDecimals && !decimalPoint.isEmpty() && text.mid(i).startsWith(decimalPoint)) {
            number += '.';
            inDecimals = true;
            i += decimalPoint.size();
        } else if (digits && !inDecimals && !groupSeparator.isEmpty() &&
                   (text.mid(i).startsWith(groupSeparator) ||
                    (spaceGroups && isSpaceSeparator(c)))) {
            // The position advances past the locale's own separator when it matches, otherwise
            // past the single space character that was accepted for it.
            i += text.mid(i).startsWith(groupSeparator) ? groupSeparator.size() : 1;
        } else {
            break;
        }
    }
    // A sign with no digits, such as "-", counts as no number at all.
    return digits ? number : std::string();
}

double toDouble(const std::string& number) {
    // An empty text, from a failed read, gives 0.
    if (number.empty())
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Without an exponent, only a number with no significant digit before
        // the decimal separator can be too small: it reads as zero, not as
        // the infinity of one too large.
        const bool negative = number.front() == '-';
        const size_t start = negative ? 1 : 0;
        const size_t point = number.find('.');
        const size_t integerEnd = point == std::string::npos ? number.size() : point;
        // An integer part made only of zeros means the value was too small, as in "0." followed by
        // 400 zeros and a 1. That reads as zero, and any other overflow reads as infinity.
        const bool tooSmall = number.find_first_not_of('0', start) >= integerEnd;
        const double magnitude = tooSmall ? 0.0 : HUGE_VAL;
        return negative ? -magnitude : magnitude;
    }
    return value;
}

// The exact value of plain digits as leadingNumber() gives them.
mpq_class toRational(const std::string& number) {
    // "-12.50" gives the digits "1250" with 2 places, so 1250/100, which canonicalizes to 25/2 and
    // is then negated.
    if (number.empty())
        return 0;
    std::string digits;
    digits.reserve(number.size());
    int places = 0;
    bool inDecimals = false;
    for (char c : number) {
        if (c == '.') {
            inDecimals = true;
        } else if (c != '-') {
            digits += c;
            if (inDecimals)
                ++places;
        }
    }
    if (digits.empty())
        return 0;
    mpq_class value(mpz_class(digits, 10), powerOfTen(places));
    value.canonicalize();
    if (number.front() == '-')
        value = -value;
    return value;
}

} // namespace

QString format(const mpq_class& value, QStringView pattern, const QLocale& locale) {
    const Pattern p = parse(pattern);

    std::string integer;
    std::string fraction;
    // Rounding happens once, here, to the pattern's full number of decimals. The trimming below
    // only removes zeros.
    roundedDigits(value, p.decimals, integer, fraction);
    // Zeros are added on the left up to the number of "0"s the pattern asks for before the point.
    while (static_cast<int>(integer.size()) < p.minIntegerDigits)
        integer.insert(integer.begin(), '0');
    // Trailing zeros are dropped down to the required minimum. With "##.0# %", 1.5 rounds to "50"
    // and is written "1.5 %".
    while (static_cast<int>(fraction.size()) > p.minDecimals && !fraction.empty() &&
           fraction.back() == '0')
        fraction.pop_back();

    QString out;
    out.reserve(static_cast<qsizetype>(integer.size() + fraction.size()) + 8 + p.suffix.size());
    // A negative value is written without a sign when its rounded text is all zeros: -0.001 at 2
    // places gives ".00", not "-.00".
    const bool zero = integer.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    if (sgn(value) < 0 && !zero)
        out += locale.negativeSign();
    const QString group = locale.groupSeparator();
    for (size_t k = 0; k < integer.size(); ++k) {
        // A separator goes before each digit that has a multiple of three digits after it, so
        // "1234567" becomes 1,234,567.
        if (p.grouping && k > 0 && (integer.size() - k) % 3 == 0)
            out += group;
        out += QLatin1Char(integer[k]);
    }
    if (!fraction.empty()) {
        out += locale.decimalPoint();
        out += QLatin1String(fraction.data(), static_cast<qsizetype>(fraction.size()));
    } else if (integer.empty()) {
        out += QLatin1Char('0');
    }
    out += p.suffix;
    return out;
}

QString format(double value, QStringView pattern, const QLocale& locale) {
    if (!std::isfinite(value))
        return QString();
    // Formatting goes through exact(), so 2.675 is rounded as the decimal 2.675 and writes 2.68.
    return format(exact(value), pattern, locale);
}

mpq_class exact(double value) {
    if (!std::isfinite(value))
        return 0;
    // The shortest fixed-notation text: at most 309 integer digits, or 324
    // places for the smallest doubles.
    char buffer[400];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // to_chars with a format but no precision writes the shortest text that reads back as the same
    // double. That text is turned into a rational digit by digit.
    return toRational(std::string(buffer, written.ptr));
}

double read(QStringView text, const QLocale& locale) {
    return toDouble(leadingNumber(text, locale.decimalPoint(), locale.groupSeparator()));
}

mpq_class readExact(QStringView text, const QLocale& locale) {
    return toRational(leadingNumber(text, locale.decimalPoint(), locale.groupSeparator()));
}

double readPlain(QStringView text) {
    return toDouble(leadingNumber(text, u".", QStringView()));
}

bool isPlainDecimal(QStringView text) {
    // A "." counts only after at least one digit, and the return below requires a digit after it,
    // which rules out ".5" and "1.".
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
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

QString reformat(QStringView text, QStringView pattern, const QLocale& locale) {
    return format(readExact(text, locale), pattern, locale);
}

QString copyForm(QStringView shown, const QLocale& locale) {
    const QString group = locale.groupSeparator();
    const QString point = locale.decimalPoint();
    QString out;
    out.reserve(shown.size() + 1);
    for (QChar c : shown) {
        // Every space-like character is dropped, and the locale's group character is dropped when
        // it is one character and differs from the decimal point. "1 234,50" in a French locale
        // becomes "1234,50".
        if (!isSpaceSeparator(c) && !(group.size() == 1 && c == group.at(0) && group != point))
            out += c;
    }
    // A leading decimal separator gets a "0" before it, also after a minus: ",50" becomes "0,50"
    // and "-,50" becomes "-0,50".
    if (out.startsWith(point))
        out.prepend(QLatin1Char('0'));
    else if (out.size() > 1 && out.at(0) == u'-' && QStringView(out).mid(1).startsWith(point))
        out.insert(1, QLatin1Char('0'));
    return out;
}

QString plainInLocale(QStringView plain, int decimals, const QLocale& locale) {
    const std::string number = leadingNumber(plain, u".", QStringView());
    if (number.empty())
        return QString();
    const size_t point = number.find('.');
    // own counts the decimals the text already has, so none are lost: "1.23456" with decimals = 2
    // is written with 5 places, and "1.5" with decimals = 4 becomes 1.5000.
    const int own = point == std::string::npos ? 0 : static_cast<int>(number.size() - point - 1);
    const QString pattern =
        QStringLiteral("0.") + QString(std::max(decimals, own), QLatin1Char('0'));
    return format(toRational(number), pattern, locale);
}

mpz_class roundedUnits(const mpq_class& value, int decimals) {
    mpz_class scaled;
    roundedMagnitude(value, decimals, scaled);
    // The sign goes back on after rounding the magnitude, which makes the rounding half away from
    // zero: -2.675 gives -268.
    if (sgn(value) < 0)
        mpz_neg(scaled.get_mpz_t(), scaled.get_mpz_t());
    return scaled;
}

double rounded(double value, int decimals) {
    if (!std::isfinite(value))
        return value;
    std::string integer;
    std::string fraction;
    roundedDigits(exact(value), decimals, integer, fraction);
    // The rounded digits are put back together as plain text, then read as the nearest double.
    std::string number = value < 0 ? "-" : "";
    number += integer.empty() ? std::string("0") : integer;
    number += '.';
    number += fraction;
    return toDouble(number);
}

} // namespace AmountText
