// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "CurrencyMenu.h"

class QAbstractButton;
class QComboBox;
class QLabel;

// The window's controls of the currency menu, as the menu's logic
// (CurrencyMenu) sees them: the popup `currencyBox` showing the menu's rows,
// the sort button `sortButton`, the rate label `rateLabel` and the label
// `currencyColumnLabel`.
class CurrencyMenuView final : public CurrencyMenu::View {
public:
    struct Controls {
        QComboBox* currencyBox = nullptr;
        QAbstractButton* sortButton = nullptr;
        QLabel* rateLabel = nullptr;
        QLabel* currencyColumnLabel = nullptr;
    };

    explicit CurrencyMenuView(const Controls& controls) : mControls(controls) {}

    // The popup shows the menu's rows; its selection change and the button's
    // click go to the menu, for as long as the menu lives.
    void bind(CurrencyMenu& menu);

    int currentRow() const override;
    void setCurrentRow(int row) override;
    void setOffered(bool offered, const QString& whyNot) override;
    QString sortCaption() const override;
    void setSortCaption(const QString& caption) override;
    void setRateText(const QString& text) override;
    void setCurrencyColumnText(const QString& text) override;
    QWidget* dialogParent() const override;

private:
    Controls mControls;
};
