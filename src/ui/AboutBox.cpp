#include "AboutBox.h"

#include "Texts.h"

QString AboutBox::kAboutBox() {
    return Texts::get("AboutBox.kAboutBox", "About Box");
}

QString AboutBox::kHelp() {
    return Texts::get("AboutBox.kHelp", "Help");
}

AboutBox::AboutBox(AppContext& context, QWidget* parent) : QDialog(parent), mContext(context) {
    setWindowTitle(kAboutBox() + mContext.msAppName);
    setFixedSize(380, 220);
}
