// SPDX-License-Identifier: GPL-3.0-or-later
#include "Dialogs.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

// Builds a request with one OK button; because a lone button also becomes the Escape button in
// show(), Escape closes the notice and returns 0.
void Dialogs::notice(const QString& text, QWidget* parent) {
    DialogRequest request;
    request.message = text;
    request.buttons = {QStringLiteral("OK")};
    request.parent = parent;
    show(request);
}

QString Dialogs::saveFileName(QWidget* parent, const QString& title, const QString& proposedPath,
                              const QString& filter) {
    return QFileDialog::getSaveFileName(parent, title, proposedPath, filter);
}

int Dialogs::exec(QDialog& dialog) {
    return dialog.exec();
}

int MessageBoxDialogs::show(const DialogRequest& request) {
    QMessageBox box(request.parent);
    switch (request.icon) {
    case DialogRequest::Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case DialogRequest::Icon::Note:
        box.setIcon(QMessageBox::Information);
        break;
    case DialogRequest::Icon::Caution:
        box.setIcon(QMessageBox::Warning);
        break;
    case DialogRequest::Icon::Stop:
        box.setIcon(QMessageBox::Critical);
        break;
    }
    box.setWindowTitle(request.title);
    box.setText(request.message);
    box.setInformativeText(request.explanation);
    // Messages carry the user's texts (a reference, a file's name): never
    // read as HTML, which would show a picture named in them or swallow
    // what follows a cut tag.
    box.setTextFormat(Qt::PlainText);
    // setTextFormat on the box covers its main text only, so every label it has already made, the
    // explanation's included, is set to plain text as well.
    for (QLabel* label : box.findChildren<QLabel*>())
        label->setTextFormat(Qt::PlainText);
    if (request.parent)
        box.setWindowModality(Qt::WindowModal);

    QList<QAbstractButton*> buttons;
    // An empty button list still gets one OK button, so the box always has a button to press.
    const QStringList captions =
        request.buttons.isEmpty() ? QStringList{QStringLiteral("OK")} : request.buttons;
    // Button 0 is the default that Return chooses; the button at cancelButton takes the reject
    // role, and every other button takes the accept role.
    for (int i = 0; i < captions.size(); ++i) {
        const auto role =
            (i == request.cancelButton) ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        QPushButton* button = box.addButton(captions.at(i), role);
        buttons.append(button);
        if (i == 0)
            box.setDefaultButton(button);
    }
    // An out-of-range cancelButton such as -1 leaves Escape unassigned, unless there is a single
    // button.
    if (request.cancelButton >= 0 && request.cancelButton < buttons.size())
        box.setEscapeButton(buttons.at(request.cancelButton));
    else if (buttons.size() == 1)
        box.setEscapeButton(buttons.first());

    box.exec();
    // The index follows the captions' order; it is -1 when clickedButton() is none of these
    // buttons.
    return buttons.indexOf(box.clickedButton());
}
