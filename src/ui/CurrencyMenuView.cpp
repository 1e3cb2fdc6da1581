// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurrencyMenuView.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

void CurrencyMenuView::bind(CurrencyMenu& menu) {
    // The combo box shows the menu's own rows model, and its index changes go to rowChosen. Each
    // call adds its connections again, so bind once per menu.
    mControls.currencyBox->setModel(menu.rows());
    QObject::connect(mControls.currencyBox, &QComboBox::currentIndexChanged, &menu,
                     &CurrencyMenu::rowChosen);
    QObject::connect(mControls.sortButton, &QAbstractButton::clicked, &menu,
                     &CurrencyMenu::SortBvBtn_Action);
}

int CurrencyMenuView::currentRow() const {
    return mControls.currencyBox->currentIndex();
}

void CurrencyMenuView::setCurrentRow(int row) {
    // Once bound, a change of index here reaches rowChosen like a choice in the box; setting the
    // row that is already current sends nothing.
    mControls.currencyBox->setCurrentIndex(row);
}

void CurrencyMenuView::setOffered(bool offered, const QString& whyNot) {
    mControls.currencyBox->setEnabled(offered);
    // An empty reason clears the tooltip.
    mControls.currencyBox->setToolTip(whyNot);
}

QString CurrencyMenuView::sortCaption() const {
    return mControls.sortButton->text();
}

void CurrencyMenuView::setSortCaption(const QString& caption) {
    mControls.sortButton->setText(caption);
}

void CurrencyMenuView::setRateText(const QString& text) {
    mControls.rateLabel->setText(text);
}

void CurrencyMenuView::setCurrencyColumnText(const QString& text) {
    mControls.currencyColumnLabel->setText(text);
}

QWidget* CurrencyMenuView::dialogParent() const {
    // The top-level window holding the currency box, used as the owner of dialogs.
    return mControls.currencyBox->window();
}
