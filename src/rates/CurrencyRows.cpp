// SPDX-License-Identifier: GPL-3.0-or-later
#include "CurrencyRows.h"

void CurrencyRows::reset(QList<Row> rows) {
    beginResetModel();
    mRows = std::move(rows);
    endResetModel();
}

int CurrencyRows::rowOf(const QString& code) const {
    // Linear scan. When a code is listed twice the first row wins, e.g. rowOf("USD") on [USD, JPY,
    // USD] gives 0.
    for (qsizetype row = 0; row < mRows.size(); ++row) {
        if (mRows.at(row).code == code)
            return static_cast<int>(row);
    }
    return -1;
}

QString CurrencyRows::codeAt(int row) const {
    return row >= 0 && row < mRows.size() ? mRows.at(row).code : QString();
}

int CurrencyRows::rowCount(const QModelIndex& parent) const {
    // A valid parent is a row itself, and this flat list has no children, so 0 is returned.
    return parent.isValid() ? 0 : static_cast<int>(mRows.size());
}

QVariant CurrencyRows::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= mRows.size())
        return {};
    const Row& row = mRows.at(index.row());
    switch (role) {
    // The popup shows and edits the same text, e.g. "USD - US dollar".
    case Qt::DisplayRole:
    case Qt::EditRole:
        return row.text;
    case kCodeRole:
        return row.code;
    default:
        return {};
    }
}
