// SPDX-License-Identifier: GPL-3.0-or-later
#include "Harness.h"

#include "AmountText.h"

#include <QLocale>

#include <cmath>
#include <cstring>

namespace {

// Pairs a format pattern with the number of decimals it rounds to; roundTrip uses that count to
// bound how far a value read back may stray from the one written.
struct Pattern {
    QStringView text;
    int decimals;
};

// The exchange-rate pattern keeps four decimals and the other three keep two; everyPattern tries
// them in this order and stops at the first that breaks.
const Pattern kPatterns[] = {{AmountText::kDisplayPattern, 2},
                             {AmountText::kEditingPattern, 2},
                             {AmountText::kRatePattern, 2},
                             {AmountText::kExchangeRatePattern, 4}};

// Seventeen significant digits name any double exactly, so a report shows the very value that
// broke.
QString describe(double value) {
    return QString::number(value, 'g', 17);
}

// `value` written with `pattern`, read back and written again.
QString roundTrip(double value, const Pattern& pattern, const QLocale& locale,
                  double (*reader)(QStringView, const QLocale&)) {
    const QString written = AmountText::format(value, pattern.text, locale);
    const QString where =
        QStringLiteral("%1 with '%2' in %3").arg(describe(value), pattern.text, locale.name());
    // A NaN or an infinity has no amount, so the only passing result for it is an empty text.
    if (!std::isfinite(value)) {
        if (!written.isEmpty())
            return where +
                   QStringLiteral(": a value without amount was written as '%1'").arg(written);
        return QString();
    }
    if (written.isEmpty())
        return where + QStringLiteral(": nothing written");
    const double read = reader(written, locale);
    if (!std::isfinite(read))
        return where + QStringLiteral(": '%1' read back as %2").arg(written, describe(read));
    // Rounded to the pattern's decimals, half away from zero.
    const double unit = std::pow(10.0, -pattern.decimals);
    // Example: with 2 decimals the unit is 0.01, so 1234.567 written as 1234.57 reads back 0.003
    // away, under 0.005 plus about 1.2e-6. From 1e12 upward the distance is not checked; only the
    // second writing must match.
    if (std::fabs(value) < 1e12 && std::fabs(read - value) > unit / 2 + 1e-9 * std::fabs(value))
        return where +
               QStringLiteral(": '%1' read back as %2, too far").arg(written, describe(read));
    // Writing the value read back must give the same text again, so a formatted amount does not
    // drift when it is read and written in turn.
    const QString again = AmountText::format(read, pattern.text, locale);
    if (again != written)
        return where + QStringLiteral(": '%1' read back as %2, written again as '%3'")
                           .arg(written, describe(read), again);
    return QString();
}

// Both readers share one signature so roundTrip can take either as a function pointer; readPlainly
// ignores the locale.
double readInLocale(QStringView text, const QLocale& locale) {
    return AmountText::read(text, locale);
}

double readPlainly(QStringView text, const QLocale&) {
    return AmountText::readPlain(text);
}

QString everyPattern(double value, const QLocale& locale) {
    for (const Pattern& pattern : kPatterns) {
        const QString broken = roundTrip(value, pattern, locale, readInLocale);
        if (!broken.isEmpty())
            return broken;
    }
    return QString();
}

// How many digits the number at the start of `text` has before its decimal
// separator, counted apart from the reader.
int integerDigits(const QString& text, const QLocale& locale) {
    const QString group = locale.groupSeparator();
    // When the group separator is a no-break or narrow no-break space, any of the three spaces
    // also counts as grouping and does not end the count.
    const bool spaceGroups = group == QStringLiteral("\u202f") || group == QStringLiteral("\u00a0");
    int digits = 0;
    qsizetype i = 0;
    // One leading sign is skipped, including the minus sign U+2212.
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+' || text.at(i) == u'\u2212'))
        ++i;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only ASCII digits are counted; the first other character that is not grouping ends the
        // count. Example: "1 234,5" in French gives 4.
        if (c.isDigit() && c.unicode() < 128)
            ++digits;
        else if (!QStringView(group).contains(c) &&
                 !(spaceGroups && (c == u' ' || c == u'\u00a0' || c == u'\u202f')))
            break;
    }
    return digits;
}

} // namespace

QString checkAmountText(const QByteArray& input) {
    // Static, so the two locales are built once and reused across calls.
    static const QLocale locales[] = {QLocale(QLocale::French, QLocale::France),
                                      QLocale(QLocale::English, QLocale::UnitedStates)};
    const QString text = QString::fromUtf8(input);
    for (const QLocale& locale : locales) {
        const double value = AmountText::read(text, locale);
        if (std::isnan(value))
            return QStringLiteral("'%1' read as NaN in %2").arg(text, locale.name());
        // Only a number of more than 308 digits before the decimal separator
        // is too large for a double.
        if (std::isinf(value) && integerDigits(text, locale) <= 308)
            return QStringLiteral("'%1' read as infinite in %2").arg(text.left(80), locale.name());
        const QString broken = everyPattern(value, locale);
        if (!broken.isEmpty())
            return broken;
    }

    // The plain reader goes with the C locale's ungrouped writing.
    const double plain = AmountText::readPlain(text);
    if (std::isnan(plain))
        return QStringLiteral("'%1' read plainly as NaN").arg(text);
    // The plain value is written with the editing pattern in the C locale and read back with
    // readPlainly.
    const QString broken = roundTrip(plain, kPatterns[1], QLocale::c(), readPlainly);
    if (!broken.isEmpty())
        return broken;

    // With eight bytes or more, the first eight also give a raw double, so NaN, infinities and
    // extreme magnitudes reach the formatter directly; memcpy avoids an unaligned read.
    if (input.size() >= static_cast<qsizetype>(sizeof(double))) {
        double value = 0.0;
        std::memcpy(&value, input.constData(), sizeof value);
        for (const QLocale& locale : locales) {
            const QString brokenValue = everyPattern(value, locale);
            if (!brokenValue.isEmpty())
                return brokenValue;
        }
    }
    // An empty answer means every property held for these bytes.
    return QString();
}
