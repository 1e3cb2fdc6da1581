// SPDX-License-Identifier: GPL-3.0-or-later
#include "RecordDialog.h"

#include "Texts.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

QString RecordDialog::kTitle() {
    return Texts::get("RecordDialog.kTitle", "Enregistrer la conversion");
}
QString RecordDialog::kReference() {
    return Texts::get("RecordDialog.kReference", "&Référence (facultative) :");
}
QString RecordDialog::kRecord() {
    return Texts::get("RecordDialog.kRecord", "Enregistrer");
}

QString RecordDialog::kLimitReached() {
    return Texts::get("RecordDialog.kLimitReached",
                      "La référence est limitée à %1 caractères : la suite de ce qui a été collé "
                      "ou tapé n'a pas été prise.");
}

// The summary is shown as plain text the user can select and copy.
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
    // One more than the limit, so that going beyond it is seen (a text
    // field cuts what is beyond its maximum without a word).
    referenceField->setMaxLength(kReferenceLimit + 1);
    form->addRow(kReference(), referenceField);
    layout->addLayout(form);
    // The message carries the limit written in the default locale. It stays hidden until a text is
    // cut.
    limitLabel = new QLabel(kLimitReached().arg(QLocale().toString(kReferenceLimit)), this);
    limitLabel->setObjectName(QStringLiteral("ReferenceLimit"));
    limitLabel->setTextFormat(Qt::PlainText);
    limitLabel->setWordWrap(true);
    limitLabel->setAccessibleName(limitLabel->text());
    limitLabel->hide();
    layout->addWidget(limitLabel);
    connect(referenceField, &QLineEdit::textChanged, this, &RecordDialog::keepWithinLimit);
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

// This runs on every change of the text. Its own setText triggers it again, but that text is
// within the limit, so it returns at once.
void RecordDialog::keepWithinLimit() {
    const QString text = referenceField->text();
    if (text.size() <= kReferenceLimit)
        return;
    // For example, a text one character over the limit is cut back to the limit. If the last
    // character kept would be a high surrogate, the cut moves back by one so that a surrogate pair
    // is never split.
    qsizetype cut = kReferenceLimit;
    // Not between the two halves of a character beyond the first plane.
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    // The cursor stays where it was unless it was beyond the cut, in which case it ends at the
    // cut.
    const int cursor = std::min<int>(referenceField->cursorPosition(), int(cut));
    referenceField->setText(text.left(cut));
    referenceField->setCursorPosition(cursor);
    limitLabel->show();
    // Heard as well as seen: the field describes the cut, and assistive
    // technology is told of it at once.
    referenceField->setAccessibleDescription(limitLabel->text());
    // An Alert event makes assistive technology announce the message when it appears, not only
    // when the user reaches the field.
    QAccessibleEvent alert(limitLabel, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
