// SPDX-License-Identifier: GPL-3.0-or-later
#include "PublicationDigest.h"

#include <QCryptographicHash>

#include <algorithm>

namespace PublicationDigest {

// Parses `text` with ExchangeRate::fromText under a fixed code, since only the number matters
// here, then trims its plain text to the canonical form; traced on "+0150.00": the sign goes, then
// the leading zero ("150.00"), then the trailing zeros and the full stop, giving "150".
QString canonicalNumber(const QString& text) {
    const std::optional<ExchangeRate> rate =
        ExchangeRate::fromText(QStringLiteral("XXX"), text.trimmed());
    if (!rate)
        return {};
    QString plain = rate->plainText();
    if (plain.startsWith(QLatin1Char('+')))
        plain.remove(0, 1);
    // Stops at one character, or at a zero just before the full stop, so "0" stays "0" and "00.5"
    // becomes "0.5".
    while (plain.size() > 1 && plain.startsWith(QLatin1Char('0')) &&
           plain.at(1) != QLatin1Char('.'))
        plain.remove(0, 1);
    if (plain.startsWith(QLatin1Char('.')))
        plain.prepend(QLatin1Char('0'));
    // Trailing zeros are dropped only after a full stop, so "150" keeps its final zero.
    if (plain.contains(QLatin1Char('.'))) {
        while (plain.endsWith(QLatin1Char('0')))
            plain.chop(1);
        if (plain.endsWith(QLatin1Char('.')))
            plain.chop(1);
    }
    return plain;
}

QByteArray canonicalText(const DayRates& publication) {
    QList<ExchangeRate> rates = publication.rates;
    // Compares Latin-1 bytes, so the order is plain ASCII and does not depend on the locale, which
    // anyone rebuilding the digest needs.
    std::sort(rates.begin(), rates.end(), [](const ExchangeRate& a, const ExchangeRate& b) {
        return a.isoCode().toLatin1() < b.isoCode().toLatin1();
    });
    QByteArray text = publication.date.toString(Qt::ISODate).toUtf8();
    text += '\n';
    for (const ExchangeRate& rate : rates) {
        text += rate.isoCode().toUpper().toUtf8();
        text += ' ';
        // A rate that does not parse writes an empty number after the space, so the line is still
        // there and still counts in the digest.
        text += canonicalNumber(rate.text()).toUtf8();
        text += '\n';
    }
    return text;
}

QString sha256(const DayRates& publication) {
    // toHex writes lowercase digits, as the canonical digest requires.
    return QString::fromLatin1(
        QCryptographicHash::hash(canonicalText(publication), QCryptographicHash::Sha256).toHex());
}

} // namespace PublicationDigest
