// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the median, 90th percentile and minimum time, in microseconds, from
// the release of a digit key in euroNet to the five other amounts written,
// on real widgets (offscreen platform, French locale, VAT 20 %, 1.0866). The
// time of the computation and formatting alone (exact reading, the five
// formulas in rationals, five display forms) is printed beside it.

#include "AmountCalculator.h"
#include "AmountFormulas.h"
#include "AmountText.h"
#include "CalculatorHost.h"
#include "ExchangeRate.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Figures {
    double median;
    double p90;
    double minimum;
};

Figures figures(std::vector<qint64> nanoseconds) {
    std::sort(nanoseconds.begin(), nanoseconds.end());
    const auto at = [&](double q) {
        return nanoseconds[static_cast<size_t>(q * static_cast<double>(nanoseconds.size() - 1))] /
               1000.0;
    };
    return {at(0.5), at(0.9), nanoseconds.front() / 1000.0};
}

void print(const char* what, const Figures& f, size_t samples) {
    std::printf("%-44s median %8.2f us   p90 %8.2f us   min %8.2f us   (%zu samples)\n", what,
                f.median, f.p90, f.minimum, samples);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> arguments(argv, argv + argc);
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    arguments.push_back(platform);
    arguments.push_back(offscreen);
    int count = static_cast<int>(arguments.size());
    QApplication app(count, arguments.data());
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));

    CalculatorHost host;
    if (!host.showActive())
        return 1;
    AmountField* euroValue = host.field(0);
    euroValue->setFocus(Qt::MouseFocusReason);

    constexpr int kWarmUp = 200;
    constexpr int kSamples = 5000;
    const QString amounts[] = {QStringLiteral("1234,5"), QStringLiteral("98765,4")};
    std::vector<qint64> keyRelease;
    keyRelease.reserve(kSamples);
    for (int i = 0; i < kWarmUp + kSamples; ++i) {
        // The amount changes between releases, so that every field is rewritten.
        euroValue->setText(amounts[i % 2]);
        // A release counts only after its own press (which types the digit),
        // as from a keyboard; the press is not timed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QApplication::sendEvent(euroValue, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"));
        QElapsedTimer timer;
        timer.start();
        QApplication::sendEvent(euroValue, &release);
        const qint64 elapsed = timer.nsecsElapsed();
        if (i >= kWarmUp)
            keyRelease.push_back(elapsed);
    }
    const QString expected =
        AmountText::displayForm(mpq_class(AmountText::readExact(amounts[1] + u'5') * 20 / 100));
    if (host.field(1)->text() != expected) {
        std::fprintf(stderr, "EuroTVA shows %s, expected %s\n", qPrintable(host.field(1)->text()),
                     qPrintable(expected));
        return 1;
    }

    std::vector<qint64> computation;
    computation.reserve(kSamples);
    QString sink;
    // The rate is read once, as the rates in use hold it.
    const mpq_class dollar =
        ExchangeRate::fromText(QStringLiteral("USD"), QStringLiteral("1.0866"))->value();
    for (int i = 0; i < kWarmUp + kSamples; ++i) {
        QElapsedTimer timer;
        timer.start();
        for (const AmountCalculator::Figure& figure :
             AmountCalculator::figures(AmountFormulas::EuroNet, amounts[i % 2], 20, dollar))
            sink = figure.text;
        const qint64 elapsed = timer.nsecsElapsed();
        if (i >= kWarmUp)
            computation.push_back(elapsed);
    }

    print("key release in EuroValue -> five fields", figures(keyRelease), keyRelease.size());
    print("exact read + five formulas + five forms", figures(computation), computation.size());
    return sink.isEmpty() ? 1 : 0;
}
