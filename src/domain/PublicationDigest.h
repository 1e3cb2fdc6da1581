// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "DayRates.h"

#include <QByteArray>
#include <QString>

// A fingerprint of one ECB publication that anyone can rebuild from the ECB's
// own files, to show which rates a conversion used.
//
// The canonical text of a publication is UTF-8, one line per item, each line
// ended by a line feed (U+000A) and nothing else:
//   - first the publication's date, yyyy-mm-dd ("2020-10-30");
//   - then one line per currency, sorted by ISO code in ASCII order: the code
//     in capitals, one space, the rate as a plain decimal ("USD 1.1698"):
//     digits, a full stop only when there are decimals, no trailing zero
//     after the full stop, no exponent, "0." before a rate below one.
// The digest is the SHA-256 of that text, written as 64 lowercase
// hexadecimal digits.
namespace PublicationDigest {
// The rate `text` (as a feed writes it: "1.16980", "1.5e2") as the canonical
// text writes it ("1.1698", "150"); "" when it is no such number.
QString canonicalNumber(const QString& text);
QByteArray canonicalText(const DayRates& publication);
QString sha256(const DayRates& publication);
} // namespace PublicationDigest
