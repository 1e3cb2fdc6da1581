// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

// The dialog of the record command: shows what will be recorded and asks
// an optional reference (an invoice number, a client).
class RecordDialog : public QDialog {
    Q_OBJECT
public:
    // `summary`: what will be recorded, one item a line.
    RecordDialog(const QString& summary, QWidget* parent = nullptr);

    // The reference typed, as typed.
    QString reference() const;

    QLineEdit* referenceField = nullptr;
    QLabel* summaryLabel = nullptr;

    static QString kTitle();
    static QString kReference();
    static QString kRecord();
};
