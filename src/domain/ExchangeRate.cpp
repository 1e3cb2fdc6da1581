// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeRate.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace {

// An unsigned decimal with a full stop and an optional exponent: what the
// ECB's feeds write, and what a stored rate turns back into.
std::optional<mpq_class> exactDecimal(const QString& text) {
    static const QRegularExpression decimal(
        QStringLiteral(R"(^\+?(\d*)(?:\.(\d*))?(?:[eE]([+-]?\d{1,3}))?$)"));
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
    : mIsoCode(std::move(isoCode)), mText(std::move(text)), mValue(std::move(value)) {}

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

QString ExchangeRate::plainText() const {
    const qsizetype exponent = mText.indexOf(QLatin1Char('e'), 0, Qt::CaseInsensitive);
    if (exponent < 0)
        return mText;
    // The value is a decimal: as many places as the mantissa has, less the
    // exponent, write it whole.
    const QString mantissa = mText.left(exponent);
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    const long places = std::max(0L, long(point < 0 ? 0 : mantissa.size() - point - 1) -
                                         mText.mid(exponent + 1).toLong());
    mpz_class scale;
    mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(places));
    const mpq_class scaled = mValue * scale;
    QString digits =
        QString::fromStdString(mpz_class(scaled.get_num() / scaled.get_den()).get_str());
    if (places == 0)
        return digits;
    if (digits.size() <= places)
        digits.prepend(QString(places - digits.size() + 1, QLatin1Char('0')));
    digits.insert(digits.size() - places, QLatin1Char('.'));
    return digits;
}
