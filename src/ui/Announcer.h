// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "RateRefresh.h"

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

// What the calculator window tells assistive technology (new rates, a copy, a
// date's rates): the name of a label of its own, AnnouncementLbl, which
// draws nothing.
class Announcer : public QObject {
    Q_OBJECT
public:
    // Puts the label in `parent`.
    explicit Announcer(QWidget* parent);

    QLabel* label() const { return mLabel; }

    // Tells `text`, again when it is the same as last time.
    void announce(const QString& text);
    // Tells the outcome of a refresh: the rate now in use (`rateName`, the
    // rate label's accessible name) when rates came, else why not, in the
    // words of the status line when it has them (`status`), or after the
    // rates' date (`ratesDate`). Nothing for a refresh that did not run.
    void announceRefresh(RateRefresh::Outcome outcome, const QString& rateName,
                         const QString& status, const QString& ratesDate);

Q_SIGNALS:
    // Something was told (also the label's new name).
    void announced(const QString& text);

private:
    QLabel* mLabel = nullptr;
};
