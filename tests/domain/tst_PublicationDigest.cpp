// SPDX-License-Identifier: GPL-3.0-or-later
#include "EcbReader.h"
#include "PublicationDigest.h"

#include <QFile>
#include <QTest>

class tst_PublicationDigest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a feed text with its canonical form, or with an empty string when the text is
    // refused. Trailing zeros go ("157.80" gives "157.8", "25.000" gives "25"), a bare leading
    // point gains a zero, and an exponent is written out in full ("1.5e2" gives "150", "1e-05"
    // gives "0.00001"). A decimal comma and an empty text both give an empty result.
    void canonicalNumber_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("canonical");
        QTest::newRow("as published") << "1.1698"
                                      << "1.1698";
        QTest::newRow("trailing zero") << "157.80"
                                       << "157.8";
        QTest::newRow("whole") << "25.000"
                               << "25";
        QTest::newRow("below one") << "0.86045"
                                   << "0.86045";
        QTest::newRow("leading point") << ".5"
                                       << "0.5";
        QTest::newRow("exponent") << "1.5e2"
                                  << "150";
        QTest::newRow("negative exponent") << "1e-05"
                                           << "0.00001";
        QTest::newRow("not a number") << "1,1698"
                                      << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void canonicalNumber() {
        QFETCH(QString, text);
        QFETCH(QString, canonical);
        QCOMPARE(PublicationDigest::canonicalNumber(text), canonical);
    }

    // The order of the feed, its trailing zeros and its way of writing a
    // number do not change the fingerprint; the date and every rate do.
    void sameRatesSameDigest() {
        // Dereferences the optional without a check, so every text passed here must be one that
        // fromText accepts.
        const auto rate = [](const char* code, const char* text) {
            return *ExchangeRate::fromText(QString::fromLatin1(code), QString::fromLatin1(text));
        };
        const DayRates a{QDate(2020, 10, 30), {rate("USD", "1.1698"), rate("JPY", "122.36")}};
        const DayRates b{QDate(2020, 10, 30), {rate("JPY", "122.360"), rate("USD", "1.16980")}};
        // The canonical text is the ISO date and then one "CODE number" line per rate, sorted by
        // code, each ending in a newline. JPY comes before USD here even though the feed listed
        // USD first.
        QCOMPARE(PublicationDigest::canonicalText(a),
                 QByteArray("2020-10-30\nJPY 122.36\nUSD 1.1698\n"));
        // b differs from a only in rate order and trailing zeros, so both must hash alike.
        QCOMPARE(PublicationDigest::sha256(a), PublicationDigest::sha256(b));
        DayRates otherDay = a;
        otherDay.date = QDate(2020, 10, 29);
        QVERIFY(PublicationDigest::sha256(otherDay) != PublicationDigest::sha256(a));
        const DayRates otherRate{QDate(2020, 10, 30),
                                 {rate("USD", "1.1699"), rate("JPY", "122.36")}};
        QVERIFY(PublicationDigest::sha256(otherRate) != PublicationDigest::sha256(a));
    }

    // A genuine ECB feed: the digest rebuilt outside the program (Python's
    // decimal and hashlib over the same file) is the same.
    void genuineFeed() {
        QFile file(QStringLiteral(VANTELO_FIXTURES "/ecb/feed-2024-02-23.xml"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The feed is read as a daily feed at a fixed moment, so the result does not depend on the
        // clock.
        const EcbReader::Result read = EcbReader::read(file.readAll(), EcbReader::Kind::Daily,
                                                       QDateTime(QDate(2024, 2, 26), QTime(12, 0)));
        // An empty refusal means the feed was accepted.
        QVERIFY(read.refusal.isEmpty());
        QCOMPARE(read.days.size(), 1);
        // The expected hex digest is fixed, so any change to the canonical text's layout or number
        // form breaks this comparison.
        QCOMPARE(
            PublicationDigest::sha256(read.days.first()),
            QStringLiteral("088a6da9258e8ca5fd7239840298898518e48bcc30d5196e8e5bf6b8f06fc669"));
    }
};

QTEST_APPLESS_MAIN(tst_PublicationDigest)
#include "tst_PublicationDigest.moc"
