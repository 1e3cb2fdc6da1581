#include "MainWindow.h"

#include "KestEasyPrefs.h"

#include <QCloseEvent>

MainWindow::MainWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), mContext(context) {
    setWindowTitle(QStringLiteral("Fenêtre principale"));
    setFixedSize(600, 320);
}

void MainWindow::Event_Open() {
    setWindowTitle(mContext.msAppName);
    mContext.prefs->GetPrefWindow(windowTitle(), this);
}

void MainWindow::Event_EnableMenuItems(EditMenuState& state) {
    state[EditCommand::Undo] = false;
    state[EditCommand::Cut] = false;
    state[EditCommand::Copy] = false;
    state[EditCommand::Paste] = false;
    state[EditCommand::Clear] = false;
}

bool MainWindow::handleEditCommand(EditCommand command) {
    return command == EditCommand::SelectAll;
}

void MainWindow::closeEvent(QCloseEvent* event) {
    mContext.prefs->SetPrefWindow(windowTitle(), this);
    QMainWindow::closeEvent(event);
}
