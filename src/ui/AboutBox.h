// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppContext.h"

#include <QDialog>

class IconCanvas;
class LinkLabel;
class QFrame;
class QLabel;
class QPushButton;

// The modal about box: name, version, copyright, the product's address as a
// link, the icon, a button to the help and OK. Its position is restored when
// it is shown and saved when it closes, under "Window_" + its title.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(AppContext& context, QWidget* parent = nullptr);

    // Sets the title and restores the position, then shows the box modally.
    int exec() override;
    // The box's open handler: title, then the stored position (which shows it).
    void Event_Open();

    QLabel* txtAppName;
    QLabel* txtAppVersion;
    QFrame* Separator1;
    QLabel* txtAppInfo;
    IconCanvas* Canvas1;
    LinkLabel* txtUrl;
    QPushButton* btnHelp;
    QPushButton* btnDone;

    static QString kAboutBox();
    static QString kHelp();

    void done(int result) override;

private:
    void showHelp();

    AppContext& mContext;
    bool mOpened = false;
};
