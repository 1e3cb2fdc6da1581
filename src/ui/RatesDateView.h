// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLocale>
#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;
class RatesInUse;

// The only writer of the rates' date label (`DateLbl`): what it says, its
// colour and its tooltip follow the rates in use and the refresh's status
// (RateRefresh::statusChanged, handed to setStatus()).
//
// - A date asked: "taux BCE du <publication> pour le <date asked>", in the
//   colours of `plainLook` (the label beside it), the text as its tooltip.
// - The latest rates: "Taux de change du : <date>" ("date inconnue" without a
//   date), green while they are certain to be the latest the ECB should have
//   published, red and said stale in words otherwise; the refresh's status as
//   the tooltip. While a refresh waits and no rate is shown yet: "Mise à jour
//   des taux…".
//
// Every date is written by DateText::write under `locale`.
class RatesDateView : public QObject {
    Q_OBJECT
public:
    RatesDateView(QLabel* dateLabel, const RatesInUse& rates, const QWidget* plainLook = nullptr,
                  const QLocale& locale = QLocale(), QObject* parent = nullptr);

    // The refresh's status line ("" when all went well).
    void setStatus(const QString& status);

    // Writes the label again from the rates in use and the refresh.
    void show();

    // The label's text for the rates in use now.
    QString text() const;

    static QString kDatedRates(); // "taux BCE du %1 pour le %2"

    // The colours of rates that are the latest due, and of older ones (the
    // label's text and the dot on the application's icon).
    static const QColor kGreen;
    static const QColor kRed;
    static QColor colourOf(bool current) { return current ? kGreen : kRed; }

private:
    // A refresh waits and no rate is shown yet.
    bool waitingForRates() const;

    QPointer<QLabel> mLabel;
    const RatesInUse& mRates;
    QString mStatus;
    QPointer<const QWidget> mPlainLook;
    // The label's own colours, for a date asked without `plainLook`.
    QPalette mPlainPalette;
    QLocale mLocale;
};
