// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeRate.h"

#include <QLocale>
#include <QRegularExpression>

#include <utility>

namespace {

// An unsigned decimal with a full stop and an optional exponent: what the
// ECB's feeds write, and what a stored rate turns back into.
std::optional<mpq_class> exactDecimal(const QString& text) {
    static const QRegularExpression decimal(
        QStringLiteral(R"(^\+?([0-9]*)(?:\.([0-9]*))?(?:[eE]([+-]?[0-9]{1,3}))?$)"));
    const QRegularExpressionMatch match = decimal.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString whole = match.captured(1);
    const QString fraction = match.captured(2);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    const QString digits = whole + fraction;
    mpz_class numerator(digits.isEmpty() ? std::string("0") : digits.toStdString(), 10);
    long exponent = match.captured(3).isEmpty() ? 0 : match.captured(3).toLong();
    exponent -= long(fraction.size());
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10,
                  static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
    mpq_class value = exponent < 0 ? mpq_class(numerator, scale) : mpq_class(numerator * scale);
    value.canonicalize();
    return value;
}

} // namespace

ExchangeRate::ExchangeRate(QString isoCode, QString text, mpq_class value)
    : mIsoCode(std::move(isoCode)), mText(std::move(text)), mValue(std::move(value)),
      mDouble(mText.toDouble()) {}

std::optional<ExchangeRate> ExchangeRate::fromText(const QString& isoCode, const QString& text) {
    const QString trimmed = text.trimmed();
    const std::optional<mpq_class> value = exactDecimal(trimmed);
    if (!value || *value < mpq_class(kMin) || *value > mpq_class(kMax))
        return std::nullopt;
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
    while (end < mText.size() && mText.at(end).isDigit())
        ++end;
    return int(end - point - 1);
}
