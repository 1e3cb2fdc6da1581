#include "HelpWindow.h"

#include "Texts.h"

QString HelpWindow::kHelpWindow() {
    return Texts::get("HelpWindow.kHelpWindow", "Help");
}

HelpWindow::HelpWindow(AppContext& context, QWidget* parent)
    : QMainWindow(parent), mContext(context) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(kHelpWindow() + mContext.msAppName);
    resize(600, 400);
}
