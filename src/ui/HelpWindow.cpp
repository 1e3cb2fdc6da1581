// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpWindow.h"

#include "PreferencesStore.h"
#include "Texts.h"
#include "WidgetPrefs.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QPalette>
#include <QTextBrowser>

QString HelpWindow::kHelpWindow() {
    return Texts::get("HelpWindow.kHelpWindow", "Help");
}

QString HelpWindow::kFileMissing() {
    return Texts::get("HelpWindow.kFileMissing", "The file %1 is missing");
}

HelpWindow::HelpWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), mContext(context) {
    // Closing destroys the window and its viewer, so a later opening needs a new HelpWindow.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    resize(600, 400);

    HTMLViewer1 = new QTextBrowser(this);
    HTMLViewer1->setObjectName(QStringLiteral("HTMLViewer1"));
    // The viewer does not follow links itself; followLink decides between scrolling inside the
    // page and handing the address to the environment.
    HTMLViewer1->setOpenLinks(false);
    connect(HTMLViewer1, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    // The page is written in its own colours (its links' too), dark on
    // light: it keeps a light background under a dark palette too.
    QPalette page = HTMLViewer1->palette();
    page.setColor(QPalette::Base, Qt::white);
    page.setColor(QPalette::Text, QColor(0x22, 0x22, 0x22));
    HTMLViewer1->setPalette(page);
    setCentralWidget(HTMLViewer1);
    // The viewer must exist before this call, because loadPage sets its source or, failing that,
    // shows the notice over this window.
    loadPage();

    // Escape and the desktop's Close keys (Ctrl+W) close the window.
    auto* closeByKeys = new QAction(this);
    closeByKeys->setObjectName(QStringLiteral("CloseHelp"));
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
    keys.append(QKeySequence(Qt::Key_Escape));
    closeByKeys->setShortcuts(keys);
    connect(closeByKeys, &QAction::triggered, this, &QWidget::close);
    addAction(closeByKeys);

    // The title is also the key of the stored position, so it is set before GetPrefWindow reads it
    // and must not change before closeEvent saves it.
    setWindowTitle(kHelpWindow() + mContext.msAppName);
    // The first time, the window stands in the middle of the screen.
    WidgetPrefs::centre(this);
    // Centring comes first, so a stored position, when there is one, overrides it; without
    // preferences the window stays centred.
    if (mContext.prefs)
        WidgetPrefs::GetPrefWindow(*mContext.prefs, windowTitle(), this);
}

QString HelpWindow::helpFilePath() const {
    // Without an environment the folder is empty, and the file name is resolved against the
    // current directory instead.
    const QString folder = mContext.env ? mContext.env->resourcesFolder : QString();
    return QDir(folder).filePath(mContext.msAppHelpFile);
}

void HelpWindow::loadPage() {
    const QString path = helpFilePath();
    // An empty file name, or a path that is not an existing file, leads to the missing-file
    // notice, and only when the environment has dialogs.
    if (!mContext.msAppHelpFile.isEmpty() && QFileInfo(path).isFile()) {
        HTMLViewer1->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
        return;
    }
    if (mContext.env && mContext.env->dialogs)
        mContext.env->dialogs->notice(kFileMissing().arg(mContext.msAppHelpFile), this);
}

void HelpWindow::followLink(const QUrl& link) {
    // A place in the page itself.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment()) {
        // A bare fragment such as "#rates" has no path, so it scrolls without being resolved
        // against the page.
        HTMLViewer1->scrollToAnchor(link.fragment());
        return;
    }
    // Resolved against the page's own address, so a relative link such as "other.html#x" becomes a
    // file beside the help page.
    const QUrl target = HTMLViewer1->source().resolved(link);
    // A link back to the help file itself, with any fragment, scrolls within the page instead of
    // leaving for the browser.
    if (target.isLocalFile() && target.adjusted(QUrl::RemoveFragment) ==
                                    HTMLViewer1->source().adjusted(QUrl::RemoveFragment)) {
        HTMLViewer1->scrollToAnchor(target.fragment());
        return;
    }
    // Every other target, local or remote, goes to the environment's opener; without one the click
    // does nothing.
    if (mContext.env && mContext.env->openUrl)
        mContext.env->openUrl(target);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
    // Saved before the base close handling, while the window's geometry is still that of the open
    // window.
    if (mContext.prefs)
        WidgetPrefs::SetPrefWindow(*mContext.prefs, windowTitle(), this);
    QMainWindow::closeEvent(event);
}
