// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RateCalendar.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QStringList>

#include <functional>

// The rate a synthetic history gives `code` (its position in the list) on
// `day`: different every day and for every currency, a few decimals.
inline double syntheticRate(qsizetype currency, const QDate& day) {
    return 1.0 + static_cast<double>(currency) * 3.0 +
           static_cast<double>(day.toJulianDay() % 997) / 1000.0;
}

// A history feed in the layout of the ECB's own (one line a day, newest
// first, double quotes), with a day for every TARGET working day from
// `first` to `last` and the currencies `codes(day)` of each.
inline QByteArray syntheticHistory(const QDate& first, const QDate& last,
                                   const std::function<QStringList(const QDate&)>& codes) {
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><gesmes:Envelope "
                      "xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\" "
                      "xmlns=\"http://www.ecb.int/vocabulary/2002-08-01/eurofxref\">"
                      "<gesmes:subject>Reference rates</gesmes:subject><gesmes:Sender>"
                      "<gesmes:name>European Central Bank</gesmes:name></gesmes:Sender><Cube>";
    bool firstDay = true;
    for (QDate day = last; day >= first; day = day.addDays(-1)) {
        if (!RateCalendar::isTargetWorkingDay(day))
            continue;
        if (!firstDay)
            text += '\n';
        firstDay = false;
        text += "<Cube time=\"" + day.toString(Qt::ISODate).toLatin1() + "\">";
        const QStringList list = codes(day);
        for (qsizetype i = 0; i < list.size(); ++i) {
            text += "<Cube currency=\"" + list.at(i).toLatin1() + "\" rate=\"" +
                    QByteArray::number(syntheticRate(i, day), 'g', 10) + "\"/>";
        }
        text += "</Cube>";
    }
    text += "</Cube></gesmes:Envelope>";
    return text;
}

// The thirty currencies of the ECB's list in 2024, in its order.
inline QStringList thirtyCurrencies() {
    return {"USD", "JPY", "BGN", "CZK", "DKK", "GBP", "HUF", "PLN", "RON", "SEK",
            "CHF", "ISK", "NOK", "TRY", "AUD", "BRL", "CAD", "CNY", "HKD", "IDR",
            "ILS", "INR", "KRW", "MXN", "MYR", "NZD", "PHP", "SGD", "THB", "ZAR"};
}
