// SPDX-License-Identifier: GPL-3.0-or-later
#include "RatesDateView.h"

#include "AccessibleTexts.h"
#include "DateText.h"
#include "RateRefresh.h"
#include "RatesInUse.h"
#include "Texts.h"

#include <QLabel>

// Used through colourOf only for the latest rates: green when certain, red otherwise.
const QColor RatesDateView::kGreen(40, 110, 0);
const QColor RatesDateView::kRed(190, 0, 0);

// %1 takes the publication date and %2 the date asked, both filled in by text().
QString RatesDateView::kDatedRates() {
    return Texts::get("MainWindow.kDatedRates", "taux BCE du %1 pour le %2");
}

// The label's palette is captured before any change, and every RatesInUse::changed rewrites the
// label.
RatesDateView::RatesDateView(QLabel* dateLabel, const RatesInUse& rates, const QWidget* plainLook,
                             const QLocale& locale, QObject* parent)
    : QObject(parent), mLabel(dateLabel), mRates(rates), mPlainLook(plainLook),
      mPlainPalette(dateLabel->palette()), mLocale(locale) {
    connect(&rates, &RatesInUse::changed, this, &RatesDateView::show);
}

void RatesDateView::setStatus(const QString& status) {
    mStatus = status;
    show();
}

// True only when no rate is published and the status is exactly the updating text; any other
// status, or any rate, lets the date show.
bool RatesDateView::waitingForRates() const {
    return mRates.publication().rates.isEmpty() && mStatus == RateRefresh::kUpdating();
}

// A date asked wins over waiting, so during a refresh the dated text still shows.
QString RatesDateView::text() const {
    if (mRates.asked().isValid())
        return kDatedRates().arg(DateText::write(mRates.published(), mLocale),
                                 DateText::write(mRates.asked(), mLocale));
    if (waitingForRates())
        return RateRefresh::kUpdating();
    const QString day = mRates.published().isValid() ? DateText::write(mRates.published(), mLocale)
                                                     : RateRefresh::kUnknownDate();
    // Said in words too, not by the colour alone.
    return RateRefresh::kBCEDate() + day +
           (mRates.certain() ? QString() : AccessibleTexts::staleSuffix());
}

void RatesDateView::show() {
    // The QPointer turns null once the label is destroyed, so no further writes happen after that.
    if (!mLabel)
        return;
    const QString shown = text();
    if (mRates.asked().isValid()) {
        // Undoes the green or red set by the last branch.
        mLabel->setPalette(mPlainLook ? mPlainLook->palette() : mPlainPalette);
        mLabel->setToolTip(shown);
    } else if (waitingForRates()) {
        // While waiting, the palette stays as it was.
        mLabel->setToolTip(mStatus);
    } else {
        QPalette palette = mLabel->palette();
        palette.setColor(QPalette::WindowText, colourOf(mRates.certain()));
        mLabel->setPalette(palette);
        mLabel->setToolTip(mStatus);
    }
    mLabel->setText(shown);
}
