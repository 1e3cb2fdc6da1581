#include "AmountText.h"

#include <charconv>
#include <cmath>
#include <string>

namespace AmountText {

namespace {

struct Pattern {
    int minIntegerDigits = 0;
    bool grouping = false;
    int decimals = 0;
    int minDecimals = 0;
    QStringView suffix;
};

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
                if (c == u'0')
                    p.minDecimals = p.decimals;
            } else if (c == u'0') {
                ++p.minIntegerDigits;
            }
        } else if (c == u',' && !inDecimals) {
            p.grouping = true;
        } else {
            break;
        }
    }
    p.suffix = pattern.mid(i);
    return p;
}

// Decimal digits of |value| rounded half away from zero to `decimals`
// places: integer digits (without leading zeros) and decimal digits.
//
// The figure rounded is the value as written with the 15 significant digits
// that a double carries unharmed through the few operations of a computation,
// not its exact binary approximation: 0.15 × 10 / 100 is the double just below
// 0.015, which must show as 0,02 as the figure reads, not 0,01. A value whose
// 15 significant digits do not reach one place beyond those kept (more than
// 12 integer digits for cents) is rounded from the shortest digits that give
// the double back instead, so that no digit it has is lost.
void roundedDigits(double value, int decimals, std::string& integer, std::string& fraction) {
    constexpr int kSignificant = 15;
    const double magnitude = std::fabs(value);
    // At most 309 integer digits, or 324 places for the smallest doubles,
    // plus those asked for.
    std::string buffer(static_cast<size_t>(360 + decimals + kSignificant), '\0');
    auto write = [&](auto... precision) {
        const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                           std::chars_format::fixed, precision...);
        return std::string(buffer.data(), written.ptr);
    };
    std::string number = write();
    size_t point = number.find('.');
    const int integerDigits =
        number.compare(0, 2, "0.") == 0 || number == "0"
            ? 0
            : static_cast<int>(point == std::string::npos ? number.size() : point);
    if (integerDigits + decimals + 1 <= kSignificant) {
        int places = kSignificant - integerDigits;
        if (integerDigits == 0 && point != std::string::npos) {
            // Below 1: the significant digits start after the leading zeros.
            const size_t first = number.find_first_not_of('0', point + 1);
            if (first != std::string::npos)
                places += static_cast<int>(first - point - 1);
        }
        number = write(places);
        point = number.find('.');
    }
    // The places beyond those kept, zeros where the number stops.
    if (point == std::string::npos) {
        point = number.size();
        number += '.';
    }
    number.append(static_cast<size_t>(decimals + 1), '0');

    std::string digits = number.substr(0, point) + number.substr(point + 1, decimals);
    const bool roundUp = number[point + 1 + decimals] >= '5';
    if (roundUp) {
        int k = static_cast<int>(digits.size()) - 1;
        while (k >= 0 && digits[k] == '9') {
            digits[k] = '0';
            --k;
        }
        if (k >= 0)
            ++digits[k];
        else
            digits.insert(digits.begin(), '1');
    }
    const size_t integerLength = digits.size() - static_cast<size_t>(decimals);
    integer = digits.substr(0, integerLength);
    fraction = digits.substr(integerLength);
    const size_t firstSignificant = integer.find_first_not_of('0');
    integer =
        firstSignificant == std::string::npos ? std::string() : integer.substr(firstSignificant);
}

bool isSpaceSeparator(QChar c) {
    return c == u' ' || c == QChar(0x00A0) || c == QChar(0x202F);
}

double readWith(QStringView text, QStringView decimalPoint, QStringView groupSeparator) {
    const bool spaceGroups = groupSeparator.size() == 1 && isSpaceSeparator(groupSeparator.at(0));
    std::string number;
    qsizetype i = 0;
    const qsizetype n = text.size();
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
            i += text.mid(i).startsWith(groupSeparator) ? groupSeparator.size() : 1;
        } else {
            break;
        }
    }
    if (!digits)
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
        const bool tooSmall = number.find_first_not_of('0', start) >= integerEnd;
        const double magnitude = tooSmall ? 0.0 : HUGE_VAL;
        return negative ? -magnitude : magnitude;
    }
    return value;
}

} // namespace

QString format(double value, QStringView pattern, const QLocale& locale) {
    if (!std::isfinite(value))
        return QString();
    const Pattern p = parse(pattern);

    std::string integer;
    std::string fraction;
    roundedDigits(value, p.decimals, integer, fraction);
    while (static_cast<int>(integer.size()) < p.minIntegerDigits)
        integer.insert(integer.begin(), '0');
    while (static_cast<int>(fraction.size()) > p.minDecimals && !fraction.empty() &&
           fraction.back() == '0')
        fraction.pop_back();

    QString out;
    out.reserve(static_cast<qsizetype>(integer.size() + fraction.size()) + 8 + p.suffix.size());
    const bool zero = integer.find_first_not_of('0') == std::string::npos &&
                      fraction.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !zero)
        out += locale.negativeSign();
    const QString group = locale.groupSeparator();
    for (size_t k = 0; k < integer.size(); ++k) {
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

double read(QStringView text, const QLocale& locale) {
    const QString decimalPoint = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    return readWith(text, decimalPoint, group);
}

double readPlain(QStringView text) {
    return readWith(text, u".", QStringView());
}

} // namespace AmountText
