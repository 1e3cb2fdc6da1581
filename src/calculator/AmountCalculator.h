// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AmountFormulas.h"

#include <QChar>
#include <QLocale>
#include <QObject>
#include <QString>

#include <array>
#include <functional>

class QComboBox;
class AmountField;
class RatesInUse;

// The calculator's logic over the main window's six amount fields and its two
// rate menus: which field is the source, when to compute, what to write. It
// creates and lays out nothing; the window hands it its controls and routes
// their events to the handlers below (or lets routeEvents() connect them).
class AmountCalculator : public QObject {
    Q_OBJECT
public:
    struct Controls {
        AmountField* euroNet = nullptr;
        AmountField* euroVat = nullptr;
        AmountField* euroTotal = nullptr;
        AmountField* currencyNet = nullptr;
        AmountField* currencyVat = nullptr;
        AmountField* currencyTotal = nullptr;
        // Rows tagged (Qt::UserRole) with the VAT rate as a double.
        QComboBox* vatRateMenu = nullptr;
        // The exchange rate in use, exactly as published.
        const RatesInUse* ratesInUse = nullptr;
        // The system's alert sound, for a refused key.
        std::function<void()> beep;
    };

    // Gives each field the number of characters the user can type into it
    // and the sound of a refused key.
    explicit AmountCalculator(const Controls& controls, QObject* parent = nullptr);

    // Characters the user can type into each field, by index.
    static constexpr std::array<int, AmountFormulas::kFieldCount> kTypedLimits{11, 10, 12,
                                                                               11, 10, 12};

    // Index of the amount field that last received the focus (0 to 2 euro,
    // 3 to 5 currency); 0 at first.
    qint64 PosFocus() const { return mPosFocus; }

    // Connects the fields' key releases, focus gains and text changes and the
    // VAT menu's selection change to the handlers. Route them either this way
    // or by hand, not both.
    void routeEvents();
    // Runs the six open handlers (the two tab rings).
    void openFields();

    void EuroValue_KeyUp(QChar key);
    void EuroTVA_KeyUp(QChar key);
    void EuroTotal_KeyUp(QChar key);
    void CurrencyValue_KeyUp(QChar key);
    void CurrencyTVA_KeyUp(QChar key);
    void CurrencyTotal_KeyUp(QChar key);

    void EuroValue_GotFocus();
    void EuroTVA_GotFocus();
    void EuroTotal_GotFocus();
    void CurrencyValue_GotFocus();
    void CurrencyTVA_GotFocus();
    void CurrencyTotal_GotFocus();

    void EuroValue_TextChange();
    void CurrencyValue_TextChange();

    void EuroValue_Open();
    void EuroTVA_Open();
    void EuroTotal_Open();
    void CurrencyValue_Open();
    void CurrencyTVA_Open();
    void CurrencyTotal_Open();

    // Computes the five other amounts from `field`, the euro amount excluding
    // tax, with that field's own rates. (The euro sign, which the name would
    // carry, is no character the compiler takes in an identifier.)
    void CalculateEuroField(AmountField* field);
    // The same from `field`, the currency amount excluding tax.
    void CalculateCurrency(AmountField* field);

    // What a computation from `source` writes: the five other fields, in the
    // order they are written, each with its text in the display form. The
    // typed text and the VAT rate are taken as the exact decimals they read,
    // the exchange rate is exact already;
    // each text is its formula's exact value rounded half away from zero to
    // the cent, an empty text where the formula divides by zero.
    struct Figure {
        AmountFormulas::Field field;
        QString text;
    };
    static std::array<Figure, 5> figures(AmountFormulas::Field source, QStringView typed,
                                         double vatRate, const mpq_class& exchangeRate,
                                         const QLocale& locale = QLocale());

    // What typing `text` (in the field's own form) into `field` does: the
    // field becomes the one edited, takes over the selected rates, and the
    // five others are computed from it.
    void enter(AmountFormulas::Field field, const QString& text);

    // The VAT menu's selection changed: recompute unless no row is selected.
    void TVARatePupMnu_Change();
    // After a change of VAT rate or currency: the column last edited is
    // recomputed from its amount excluding tax, which first takes over the
    // selected rates. An empty amount excluding tax recomputes nothing.
    void recomputeAfterRateChange();

Q_SIGNALS:
    // Sent at every focus gain of an amount field, also when the index stays
    // the same, so that the direction indicator repaints.
    void PosFocusChanged(qint64 posFocus);

private:
    void keyUp(AmountFormulas::Field index, QChar key);
    // The amount of `index` changed: the others are computed from it when it
    // is the field being edited.
    void edited(AmountFormulas::Field index);
    void gotFocus(AmountFormulas::Field index);
    void computeFrom(AmountFormulas::Field source, AmountField* field);

    std::array<AmountField*, AmountFormulas::kFieldCount> mFields{};
    QComboBox* mVatMenu = nullptr;
    const RatesInUse* mRatesInUse = nullptr;
    qint64 mPosFocus = 0;
};
