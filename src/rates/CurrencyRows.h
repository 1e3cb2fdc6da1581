// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>

// The rows of the currency menu: the text each shows and the currency code it
// stands for (under kCodeRole). The window's popup shows them as they are.
class CurrencyRows : public QAbstractListModel {
public:
    static constexpr int kCodeRole = Qt::UserRole + 1;

    struct Row {
        QString text;
        QString code;
    };

    using QAbstractListModel::QAbstractListModel;

    // Replaces every row at once.
    void reset(QList<Row> rows);
    // The row of `code`, -1 when none.
    int rowOf(const QString& code) const;
    // The code of `row`, "" outside the rows.
    QString codeAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QList<Row> mRows;
};
