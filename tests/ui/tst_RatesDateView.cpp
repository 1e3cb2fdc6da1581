// SPDX-License-Identifier: GPL-3.0-or-later
#include "RatesDateView.h"

#include "RatesInUse.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

#include <functional>

namespace {

// Drives a RatesDateView bound to a QLabel and a RatesInUse through ordered sequences of
// publications, asked dates and status messages, then checks the label's text, tooltip and text
// colour. It also checks that the view's own text() matches the label. The expected strings are
// French because the view is built with kFrench, so dates read dd/MM/yyyy. A second label,
// plainLook, carries a palette whose WindowText is kPlain, so a Plain row checks that the view
// took that label's look. Untouched means the label keeps the colour it had when created.
const QLocale kFrench(QLocale::French, QLocale::France);
// Suffix that the expected texts carry after the date when the rates served are not current.
const QString kStale = QStringLiteral(", pas à jour");
const QString kUpdating = QStringLiteral("Mise à jour des taux…");
// WindowText colour given to plainLook; rows expecting Colour::Plain compare against exactly this
// value.
const QColor kPlain(40, 40, 40);

// One USD rate published on Friday 7 November 2025; every row that serves rates serves this
// publication.
const DayRates kFriday{QDate(2025, 11, 7),
                       {*ExchangeRate::fromText(QStringLiteral("USD"), QStringLiteral("1.1550"))}};

// The label's state: the rates in use and the refresh's status, in order.
using Steps = std::function<void(RatesInUse&, RatesDateView&)>;

// Green and Red map to RatesDateView's constants, Plain to kPlain, and Untouched to the label's
// colour captured before the view exists.
enum class Colour { Green, Red, Plain, Untouched };

} // namespace

// Registering these types lets QTest hold lambdas and this enum in data columns.
Q_DECLARE_METATYPE(Steps)
Q_DECLARE_METATYPE(Colour)

class TestRatesDateView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void label_data();
    void label();
};

void TestRatesDateView::label_data() {
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<Colour>("colour");

    // latest is the expected text when no date is asked (a null QDate); dated is expected once
    // Sunday the 9th is asked and Friday's rates serve it.
    const QString latest = QStringLiteral("Taux de change du : 07/11/2025");
    const QString dated = QStringLiteral("taux BCE du 07/11/2025 pour le 09/11/2025");
    const QString offline = QStringLiteral("pas de réseau");
    const QDate sunday(2025, 11, 9);

    QTest::newRow("latest, current")
        << Steps([](RatesInUse& r, RatesDateView&) { r.setPublication(QDate(), kFriday, true); })
        << latest << QString() << Colour::Green;
    // A stale publication followed by a status: the text gains kStale, the status becomes the
    // tooltip, and the colour turns red.
    QTest::newRow("latest, stale, with why") << Steps([offline](RatesInUse& r, RatesDateView& v) {
        r.setPublication(QDate(), kFriday, false);
        v.setStatus(offline);
    }) << latest + kStale << offline << Colour::Red;
    // With no rates yet, the status fills both text and tooltip, and the colour is left alone.
    QTest::newRow("a refresh waits, nothing shown yet")
        << Steps([](RatesInUse&, RatesDateView& v) { v.setStatus(kUpdating); }) << kUpdating
        << kUpdating << Colour::Untouched;
    QTest::newRow("a refresh waits, rates shown") << Steps([](RatesInUse& r, RatesDateView& v) {
        r.setPublication(QDate(), kFriday, true);
        v.setStatus(kUpdating);
    }) << latest << kUpdating << Colour::Green;
    // A second status replaces kUpdating; with no rates the text falls back to an unknown date,
    // marked stale and red.
    QTest::newRow("no rate at all after the refresh")
        << Steps([offline](RatesInUse&, RatesDateView& v) {
               v.setStatus(kUpdating);
               v.setStatus(offline);
           })
        << QStringLiteral("Taux de change du : date inconnue") + kStale << offline << Colour::Red;
    // Once a date is asked, the dated text fills text and tooltip and the colour is plain, even
    // though the publication before it was stale.
    QTest::newRow("a date asked") << Steps([sunday, offline](RatesInUse& r, RatesDateView& v) {
        r.setPublication(QDate(), kFriday, false);
        v.setStatus(offline);
        r.setDate(sunday, kFriday.date, true);
    }) << dated << dated << Colour::Plain;
    // A status arriving after an asked date changes nothing; the dated text and plain colour hold.
    QTest::newRow("a date asked, then a refresh")
        << Steps([sunday, offline](RatesInUse& r, RatesDateView& v) {
               r.setPublication(sunday, kFriday, true);
               v.setStatus(kUpdating);
               v.setStatus(offline);
           })
        << dated << dated << Colour::Plain;
    // Dropping the asked date brings back the latest text in green, and the status given first
    // reappears as the tooltip.
    QTest::newRow("back to the latest")
        << Steps([sunday, offline](RatesInUse& r, RatesDateView& v) {
               v.setStatus(offline);
               r.setPublication(sunday, kFriday, true);
               r.setDate(QDate(), kFriday.date, true);
           })
        << latest << offline << Colour::Green;
}

// The label says which publication serves, in the colour of its freshness,
// whatever order the rates and the status come in.
void TestRatesDateView::label() {
    QFETCH(Steps, steps);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(Colour, colour);

    QWidget window;
    QLabel plainLook(&window);
    QPalette plain = plainLook.palette();
    plain.setColor(QPalette::WindowText, kPlain);
    plainLook.setPalette(plain);
    QLabel dateLabel(&window);
    // Read before the view is constructed, so Untouched really means the view never recoloured the
    // label.
    const QColor untouched = dateLabel.palette().color(QPalette::WindowText);
    RatesInUse rates;
    RatesDateView view(&dateLabel, rates, &plainLook, kFrench);

    // The steps run only after the view exists, so every change reaches it through rates or
    // setStatus.
    steps(rates, view);
    QCOMPARE(dateLabel.text(), text);
    QCOMPARE(view.text(), text);
    QCOMPARE(dateLabel.toolTip(), toolTip);
    const QColor expected = colour == Colour::Green   ? RatesDateView::kGreen
                            : colour == Colour::Red   ? RatesDateView::kRed
                            : colour == Colour::Plain ? kPlain
                                                      : untouched;
    QCOMPARE(dateLabel.palette().color(QPalette::WindowText), expected);
}

QTEST_MAIN(TestRatesDateView)
#include "tst_RatesDateView.moc"
