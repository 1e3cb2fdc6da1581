// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutBox.h"

#include "DesignFont.h"
#include "IconCanvas.h"
#include "LinkLabel.h"
#include "PreferencesStore.h"
#include "Texts.h"
#include "WidgetLook.h"
#include "WidgetPrefs.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace {

using WidgetLook::setTextColour;

// Arial where it is installed, else the system's sans-serif face.
QFont arial(int pixelSize = 0, bool bold = false) {
    return designFont(QStringLiteral("Arial"), pixelSize, bold);
}

} // namespace

QString AboutBox::kAboutBox() {
    return Texts::get("AboutBox.kAboutBox", "About Box");
}

QString AboutBox::kHelp() {
    return Texts::get("AboutBox.kHelp", "Help");
}

// The box is a fixed 380 by 220 pixel window with a white background, and each child is placed at
// absolute pixel positions. The labels take their texts from the context once, when the box is
// made.
AboutBox::AboutBox(AppContext& context, QWidget* parent) : QDialog(parent), mContext(context) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setWindowTitle(kAboutBox());
    setFixedSize(380, 220);
    // Without automatic filling the white Window colour set below would not be painted behind the
    // children.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, Qt::white);
    setPalette(background);

    txtAppName = new QLabel(mContext.msAppName, this);
    txtAppName->setObjectName(QStringLiteral("txtAppName"));
    txtAppName->setGeometry(20, 16, 275, 28);
    txtAppName->setFont(arial(24, true));
    txtAppName->setWordWrap(true);
    txtAppName->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColour(txtAppName, QColor(0x66, 0x33, 0x00));

    txtAppVersion = new QLabel(mContext.msAppVersion, this);
    txtAppVersion->setObjectName(QStringLiteral("txtAppVersion"));
    txtAppVersion->setFont(arial(10));
    // Right edge at 366; a version text wider than the designed 59 pixels
    // grows to the left rather than losing its beginning.
    const int versionWidth =
        qMax(59, txtAppVersion->fontMetrics().horizontalAdvance(mContext.msAppVersion) + 2);
    // For example, a version text 80 pixels wide gives a width of 82 and a left edge of 284. A
    // short text keeps the designed 59 pixels and starts at 307.
    txtAppVersion->setGeometry(366 - versionWidth, 29, versionWidth, 15);
    txtAppVersion->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setTextColour(txtAppVersion, Qt::black);

    Separator1 = new QFrame(this);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    Separator1->setGeometry(20, 49, 334, 4);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);

    txtAppInfo = new QLabel(mContext.msAppCopyright, this);
    txtAppInfo->setObjectName(QStringLiteral("txtAppInfo"));
    txtAppInfo->setGeometry(17, 69, 250, 60);
    txtAppInfo->setFont(arial());
    txtAppInfo->setWordWrap(true);
    txtAppInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(txtAppInfo, Qt::black);

    Canvas1 = new IconCanvas(mContext.pIcon, this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(297, 72, 48, 48);

    txtUrl = new LinkLabel(
        [this](const QUrl& url) {
            // Opening the link goes through the context's environment; when there is no
            // environment or no openUrl, the click opens nothing and reports false.
            return mContext.env && mContext.env->openUrl ? mContext.env->openUrl(url) : false;
        },
        this);
    txtUrl->setObjectName(QStringLiteral("txtUrl"));
    txtUrl->setGeometry(17, 145, 250, 50);
    txtUrl->setFont(arial());
    txtUrl->setWordWrap(true);
    txtUrl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextColour(txtUrl, Qt::black);
    txtUrl->setText(mContext.msAppUrl);

    btnHelp = new QPushButton(kHelp(), this);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setGeometry(287, 145, 69, 20);
    // Help never becomes the default button when it has the focus, so Return always goes to OK.
    btnHelp->setAutoDefault(false);
    connect(btnHelp, &QPushButton::clicked, this, &AboutBox::showHelp);

    btnDone = new QPushButton(Texts::get("AboutBox.kDone", "OK"), this);
    btnDone->setObjectName(QStringLiteral("btnDone"));
    btnDone->setGeometry(287, 180, 69, 20);
    btnDone->setDefault(true);
    connect(btnDone, &QPushButton::clicked, this, &QDialog::accept);

    // Keyboard order: OK, Help, then the texts.
    setTabOrder(btnDone, btnHelp);
    btnDone->setFocus();
}

void AboutBox::Event_Open() {
    // The title and position are set only the first time, so a second exec() does not add the name
    // to the title again.
    if (mOpened)
        return;
    mOpened = true;
    // The title must be set before the position is read, because it is the key under which the
    // position is stored.
    setWindowTitle(kAboutBox() + mContext.msAppName);
    // The first time, the box stands over the centre of its owner, or of the
    // screen when it has none.
    WidgetPrefs::centre(this, parentWidget());
    // The centred place stays when there are no preferences; otherwise the stored position is read
    // under the new title.
    if (mContext.prefs)
        WidgetPrefs::GetPrefWindow(*mContext.prefs, windowTitle(), this);
}

int AboutBox::exec() {
    Event_Open();
    return QDialog::exec();
}

void AboutBox::showHelp() {
    if (mContext.showHelp)
        mContext.showHelp();
    // Help closes the box as OK does, after asking the context to show the help.
    accept();
}

void AboutBox::done(int result) {
    // Every way of closing reaches done(), OK and the close button alike. The position is saved
    // under the same title it was read from, and only while the box is still shown.
    if (mContext.prefs && isVisible())
        WidgetPrefs::SetPrefWindow(*mContext.prefs, windowTitle(), this);
    QDialog::done(result);
}
