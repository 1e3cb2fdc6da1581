// SPDX-License-Identifier: GPL-3.0-or-later
#include "Announcer.h"

#include "AccessibleTexts.h"

#include <QAccessible>
#include <QLabel>

Announcer::Announcer(QWidget* parent) : QObject(parent), mLabel(new QLabel(parent)) {
    mLabel->setObjectName(QStringLiteral("AnnouncementLbl"));
    // The label is a child of the parent widget, not of the announcer, and sits at its top-left
    // corner at one pixel square.
    mLabel->setGeometry(0, 0, 1, 1);
}

void Announcer::announce(const QString& text) {
    // setAccessibleName only sends a NameChanged event when the name really changes. The branch
    // below sends that event by hand for a repeated text.
    if (mLabel->accessibleName() != text) {
        mLabel->setAccessibleName(text); // tells of the change itself
    } else {
        // Told again when the same thing happens twice.
        QAccessibleEvent event(mLabel, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
    // Emitted in both cases, so listeners also hear a repeated text.
    Q_EMIT announced(text);
}

void Announcer::announceRefresh(RateRefresh::Outcome outcome, const QString& rateName,
                                const QString& status, const QString& ratesDate) {
    switch (outcome) {
    case RateRefresh::Outcome::Stored:
    case RateRefresh::Outcome::KeptStored:
        announce(AccessibleTexts::ratesUpdated(rateName));
        break;
    case RateRefresh::Outcome::Offline:
    case RateRefresh::Outcome::DownloadFailed:
    case RateRefresh::Outcome::FeedRefused:
    case RateRefresh::Outcome::DatabaseFailed:
    case RateRefresh::Outcome::ShippedRates:
        // Each failed or fallback outcome prefers the status line's own words; only an empty
        // status falls back to the text built from the rates' date.
        announce(status.isEmpty() ? AccessibleTexts::refreshFailed(ratesDate) : status);
        break;
    // These outcomes stand for a refresh that did not run, so nothing is said.
    case RateRefresh::Outcome::None:
    case RateRefresh::Outcome::FirstUseOffline:
        break;
    }
}
