// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordDialog.h"

#include "Texts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

QString RecordDialog::kTitle() {
    return Texts::get("RecordDialog.kTitle", "Enregistrer la conversion");
}
QString RecordDialog::kReference() {
    return Texts::get("RecordDialog.kReference", "&Référence (facultative) :");
}
QString RecordDialog::kRecord() {
    return Texts::get("RecordDialog.kRecord", "Enregistrer");
}

RecordDialog::RecordDialog(const QString& summary, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RecordDialog"));
    setWindowTitle(kTitle());
    auto* layout = new QVBoxLayout(this);
    summaryLabel = new QLabel(summary, this);
    summaryLabel->setObjectName(QStringLiteral("RecordSummary"));
    summaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    summaryLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(summaryLabel);
    auto* form = new QFormLayout;
    referenceField = new QLineEdit(this);
    referenceField->setObjectName(QStringLiteral("ReferenceField"));
    referenceField->setMinimumWidth(320);
    form->addRow(kReference(), referenceField);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(kRecord());
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("RecordButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    referenceField->setFocus(Qt::OtherFocusReason);
}

QString RecordDialog::reference() const {
    return referenceField->text();
}
