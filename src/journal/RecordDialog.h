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

    // The longest reference, in characters (UTF-16 code units, as a text
    // field counts them): a long client's name and an invoice's lines hold
    // well within it, the justificatif's page and a CSV cell too.
    static constexpr int kReferenceLimit = 10000;

    QLineEdit* referenceField = nullptr;
    QLabel* summaryLabel = nullptr;
    // Says, when a paste or typing went beyond the limit, that the rest was
    // not taken; hidden otherwise.
    QLabel* limitLabel = nullptr;

    static QString kTitle();
    static QString kReference();
    static QString kRecord();
    static QString kLimitReached(); // "… %1 caractères …"

private:
    // Keeps the reference within the limit, and says so when it was cut.
    void keepWithinLimit();
};
