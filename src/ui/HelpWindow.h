// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "AppContext.h"

#include <QMainWindow>

class QTextBrowser;
class QUrl;

// The help page in its own window; the application keeps at most one open.
// The page is loaded when the window is created; its position is restored
// then and saved when it closes, under "Window_" + its title. Links leave for
// the web browser; links to a place in the page scroll to it.
class HelpWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit HelpWindow(AppContext& context, QWidget* parent = nullptr);

    QTextBrowser* HTMLViewer1;

    // The help page's path in the resources folder.
    QString helpFilePath() const;

    static QString kHelpWindow();
    static QString kFileMissing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void loadPage();
    void followLink(const QUrl& link);

    AppContext& mContext;
};
