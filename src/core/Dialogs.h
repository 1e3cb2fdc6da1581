// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// Every dialog the program shows goes through this interface, so that tests
// can replace the real message boxes with a recorder that answers by script.
struct DialogRequest {
    enum class Icon { None, Note, Caution, Stop };

    Icon icon = Icon::None;
    QString title;
    QString message;       // main text
    QString explanation;   // secondary text beneath it
    QStringList buttons;   // captions; the first is the action (default) button
    int cancelButton = -1; // index of the button that Escape chooses, -1 if none
    QWidget* parent = nullptr;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // Shows the dialog modally and returns the index of the button pressed
    // (-1 when it was closed some other way).
    virtual int show(const DialogRequest& request) = 0;

    // A plain notice with one OK button.
    void notice(const QString& text, QWidget* parent = nullptr);

    // Asks where to write a file, proposing `proposedPath`; `filter` names
    // the kind of file ("Fichiers CSV (*.csv)"). "" when the user cancels.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& proposedPath,
                                 const QString& filter);
    // Runs one of the program's own dialogs modally; returns its result
    // (QDialog::Accepted or Rejected).
    virtual int exec(QDialog& dialog);
};

// The real dialogs, built on QMessageBox; their texts are plain text.
class MessageBoxDialogs final : public Dialogs {
public:
    int show(const DialogRequest& request) override;
};
