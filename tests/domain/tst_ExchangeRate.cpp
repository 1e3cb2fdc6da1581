// SPDX-License-Identifier: GPL-3.0-or-later
#include "ExchangeRate.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <optional>

// Qt data-driven tests: each `_data` slot adds named rows to a table, and QTest runs the slot of
// the same name once per row, reading that row's columns with QFETCH.
class ExchangeRateTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fromText_data();
    void fromText();
    void storedRatesGiveBackTheFeedsText_data();
    void storedRatesGiveBackTheFeedsText();
};

// A taken text gives a rate whose value is a reduced fraction, compared as decimal strings.
// `decimals` counts the digits after the point as written, so an exponent does not change it. For
// example, " 1.105 " is trimmed to "1.105", which is 1105/1000, reduced to 221/200, with 3
// decimals.
void ExchangeRateTest::fromText_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("numerator");
    QTest::addColumn<QString>("denominator");
    QTest::addColumn<QString>("keptText");
    QTest::addColumn<int>("decimals");

    // Genuine rates as the ECB writes them.
    QTest::newRow("USD") << "USD"
                         << "1.0817" << true << "10817"
                         << "10000"
                         << "1.0817" << 4;
    QTest::newRow("JPY") << "JPY"
                         << "157.83" << true << "15783"
                         << "100"
                         << "157.83" << 2;
    QTest::newRow("IDR") << "IDR"
                         << "17016.63" << true << "1701663"
                         << "100"
                         << "17016.63" << 2;
    QTest::newRow("ISK") << "isk"
                         << "149.3" << true << "1493"
                         << "10"
                         << "149.3" << 1;
    QTest::newRow("no decimals") << "KRW"
                                 << "1457" << true << "1457"
                                 << "1"
                                 << "1457" << 0;
    QTest::newRow("spaces trimmed") << "USD"
                                    << " 1.105 " << true << "221"
                                    << "200"
                                    << "1.105" << 3;
    // Exponents, as a stored rate may write itself.
    QTest::newRow("exponent") << "XAU"
                              << "2.5e-3" << true << "1"
                              << "400"
                              << "2.5e-3" << 1;
    // "1.7E4" becomes 17000/1, yet keeps 1 decimal from its mantissa. The row above, "2.5e-3", is
    // 25/10000, which reduces to 1/400.
    QTest::newRow("capital exponent") << "IDR"
                                      << "1.7E4" << true << "17000"
                                      << "1"
                                      << "1.7E4" << 1;
    // The bounds are taken.
    QTest::newRow("smallest") << "AAA"
                              << "0.000001" << true << "1"
                              << "1000000"
                              << "0.000001" << 6;
    // Both bounds are inclusive: 0.000001 and 10000000 are taken, while the rows below that step
    // past them are refused.
    QTest::newRow("largest") << "AAA"
                             << "10000000" << true << "10000000"
                             << "1"
                             << "10000000" << 0;
    // Beyond them, or no number at all, nothing.
    const QString none;
    // Refused inputs include values just past either bound, zero, negatives, a decimal comma, hex,
    // exponents with no digits, trailing words, and non-ASCII characters. "1e0002" is refused even
    // though its value, 100, lies within range. Refused rows carry empty strings in the columns
    // the test never reads.
    for (const char* text :
         {"0.0000009", "10000000.1", "1e8", "0", "-1.08", "1,0817", "", ".", "abc", "1.2.3", "nan",
          "inf", "0x10", "1e", "1.08 USD", "\u0661.5", "1e0002"})
        QTest::newRow(qPrintable(QStringLiteral("refused «%1»").arg(QString::fromUtf8(text))))
            << "USD" << QString::fromUtf8(text) << false << none << none << none << 0;
}

void ExchangeRateTest::fromText() {
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(bool, taken);
    const std::optional<ExchangeRate> rate = ExchangeRate::fromText(code, text);
    QCOMPARE(rate.has_value(), taken);
    // A refused row has no rate to dereference, and its remaining columns are empty.
    if (!taken)
        return;
    QFETCH(QString, numerator);
    QFETCH(QString, denominator);
    QFETCH(QString, keptText);
    QFETCH(int, decimals);
    QCOMPARE(rate->isoCode(), code.toUpper());
    QCOMPARE(QString::fromStdString(rate->value().get_num().get_str()), numerator);
    QCOMPARE(QString::fromStdString(rate->value().get_den().get_str()), denominator);
    QCOMPARE(rate->text(), keptText);
    QCOMPARE(rate->decimals(), decimals);
    QCOMPARE(rate->toDouble(), text.trimmed().toDouble());
}

// Builds one row per currency/rate attribute pair found in every `*.xml` file in the feed fixture
// folder. Each row is named by file, match index and code, so the same currency on many days stays
// unique.
void ExchangeRateTest::storedRatesGiveBackTheFeedsText_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    // Every rate of the genuine ECB feeds kept among the fixtures.
    static const QRegularExpression cube(
        QStringLiteral(R"re(currency=['"]([A-Z]{3})['"]\s+rate=['"]([^'"]+)['"])re"));
    const QDir folder(QStringLiteral(VANTELO_ECB_FEEDS));
    const QStringList feeds = folder.entryList({QStringLiteral("*.xml")}, QDir::Files);
    // Without this check, a wrong folder path would yield zero rows and the test would pass with
    // nothing checked.
    QVERIFY(!feeds.isEmpty());
    for (const QString& name : feeds) {
        QFile file(folder.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        qsizetype rows = 0;
        for (auto it = cube.globalMatch(text); it.hasNext(); ++rows) {
            const QRegularExpressionMatch match = it.next();
            QTest::addRow("%s %lld %s", qPrintable(name), qlonglong(rows),
                          qPrintable(match.captured(1)))
                << match.captured(1) << match.captured(2);
        }
        // A feed that yields no match means the pattern no longer fits its format.
        QVERIFY2(rows > 0, qPrintable(name));
    }
}

// Round trip from feed text to exact rate, then to a double, then back through fromStored. The
// result must print the same digits, less trailing zeros, and hold an identical value.
void ExchangeRateTest::storedRatesGiveBackTheFeedsText() {
    QFETCH(QString, code);
    QFETCH(QString, text);
    const std::optional<ExchangeRate> read = ExchangeRate::fromText(code, text);
    QVERIFY(read);
    const std::optional<ExchangeRate> stored = ExchangeRate::fromStored(code, read->toDouble());
    QVERIFY(stored);
    // A double keeps no trailing zero: the daily feed's "0.85620" comes back
    // as the history feeds write it, "0.8562", the same value.
    QString feedDigits = text;
    // Zeros are cut only when a point is present, so "10" stays "10". For example, "2.000" becomes
    // "2." and then "2".
    if (feedDigits.contains(QLatin1Char('.'))) {
        while (feedDigits.endsWith(QLatin1Char('0')))
            feedDigits.chop(1);
        if (feedDigits.endsWith(QLatin1Char('.')))
            feedDigits.chop(1);
    }
    QCOMPARE(stored->text(), feedDigits);
    // Compares the exact fractions first, then the whole objects through operator==.
    QVERIFY(stored->value() == read->value());
    QCOMPARE(*stored, *read);
}

QTEST_GUILESS_MAIN(ExchangeRateTest)
#include "tst_ExchangeRate.moc"
