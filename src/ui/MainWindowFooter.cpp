// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainWindowFooter.h"

#include "IconCanvas.h"
#include "LinkLabel.h"
#include "ProductInfo.h"
#include "ProgramFont.h"
#include "Texts.h"
#include "WidgetLook.h"

#include <QFrame>

namespace {

// Bit flags; a DesignPlace's anchors combine them with |, so Left | Right means both sides.
enum Anchor { Left = 1, Right = 2 };

// A control's place in the 700-pixel design and the sides it holds to.
struct DesignPlace {
    QRect rect;
    int anchors;
};

// Where a control anchored by `anchors` goes when the panel is `width` wide.
QRect placeFor(const DesignPlace& place, int width) {
    // A control held to both sides stretches by the difference from the design width, and one held
    // only to the right moves by it. At width 900 the delta is 200: kAppInfo becomes 676 wide at x
    // 20, and kCredit moves to x 708 at width 136. A panel narrower than 700 gives a negative
    // delta, so the same controls shrink or move left.
    const int delta = width - MainWindowFooter::kDesignWidth;
    QRect r = place.rect;
    // A place with Left alone, or with no anchor, keeps its design rect whatever the width.
    if ((place.anchors & Left) && (place.anchors & Right))
        r.setWidth(r.width() + delta);
    else if (place.anchors & Right)
        r.moveLeft(r.left() + delta);
    return r;
}

const DesignPlace kAppInfo{QRect(20, 5, 476, 16), Left | Right};
const DesignPlace kAppUrl{QRect(20, 28, 468, 15), Left | Right};
const DesignPlace kCredit{QRect(508, 6, 136, 15), Right};
const DesignPlace kArtworkLink{QRect(512, 28, 136, 15), Right};
const DesignPlace kCanvas{QRect(656, 10, 32, 32), Right};
// 705 wide against the 700 design width, and stretched by the same delta, so the line always runs
// 5 pixels past the panel's right edge.
const DesignPlace kSeparator{QRect(0, 0, 705, 1), Left | Right};

using WidgetLook::setTextColour;

} // namespace

QString MainWindowFooter::kArtworkCredit() {
    return Texts::get("BottomMainWin.kArtworkCredit", "Icônes : équipe Vantelo");
}

QString MainWindowFooter::kArtworkUrl() {
    // The icons are the project's own work: the credit leads to its site,
    // and stays a plain credit while there is none.
    return ProductInfo::projectAddress();
}

// The controls are created, the panel is sized to its design, and then placed at once, so each
// control has its geometry even before any resize event arrives.
MainWindowFooter::MainWindowFooter(AppContext& context, QWidget* parent)
    : QWidget(parent), mContext(context) {
    setObjectName(QStringLiteral("BottomMainWindow"));
    setFocusPolicy(Qt::NoFocus);
    // With the background filled, the Window colour set below is what the panel paints behind its
    // controls.
    setAutoFillBackground(true);
    const QColor backdrop(0xE6, 0xE6, 0xE6);
    QPalette background = palette();
    background.setColor(QPalette::Window, backdrop);
    setPalette(background);

    const QColor grey(0x33, 0x33, 0x33);
    // Shared by both links: when the context has no environment, or the environment has no
    // openUrl, a click opens nothing and reports false.
    auto openUrl = [this](const QUrl& url) {
        return mContext.env && mContext.env->openUrl ? mContext.env->openUrl(url) : false;
    };

    txtAppInfo = new QLabel(this);
    txtAppInfo->setObjectName(QStringLiteral("txtAppInfo"));
    txtAppInfo->setFont(programFont(11));
    txtAppInfo->setWordWrap(true);
    txtAppInfo->setTextInteractionFlags(Qt::NoTextInteraction);
    setTextColour(txtAppInfo, grey);
    txtAppInfo->setText(mContext.msAppVersion + QLatin1Char(' ') + mContext.msAppCopyright);

    linkAppUrl = new LinkLabel(openUrl, this);
    linkAppUrl->setObjectName(QStringLiteral("linkAppUrl"));
    linkAppUrl->setFont(programFont(11));
    setTextColour(linkAppUrl, grey);
    linkAppUrl->setText(mContext.msAppUrl);

    StaticText4 = new QLabel(kArtworkCredit(), this);
    StaticText4->setObjectName(QStringLiteral("StaticText4"));
    StaticText4->setFont(programFont(11));
    StaticText4->setTextInteractionFlags(Qt::NoTextInteraction);
    // The credit alone is drawn in blue, and like the version line it takes no mouse or keyboard
    // interaction.
    setTextColour(StaticText4, QColor(0x33, 0x66, 0xFF));

    linkOstrel = new LinkLabel(openUrl, this);
    linkOstrel->setObjectName(QStringLiteral("linkOstrel"));
    linkOstrel->setFont(programFont(11));
    setTextColour(linkOstrel, grey);
    linkOstrel->setText(kArtworkUrl());

    // The panel keeps its light grey under every palette: its texts (a link's
    // blue as it lights up too) are written dark enough to read on it.
    for (QLabel* text : {txtAppInfo, static_cast<QLabel*>(linkAppUrl), StaticText4,
                         static_cast<QLabel*>(linkOstrel)})
        WidgetLook::keepReadableOn(text, backdrop);

    // The icon canvas draws the context's icon. When it runs out of memory, a notice is shown only
    // if the environment and its dialogs exist; otherwise nothing is said.
    Canvas1 = new IconCanvas(mContext.pIcon, this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->onOutOfMemory = [this] {
        if (mContext.env && mContext.env->dialogs)
            mContext.env->dialogs->notice(
                Texts::get("App.kErrorIcon", "Memory is too low to create the App icon"), this);
    };

    Separator1 = new QFrame(this);
    Separator1->setObjectName(QStringLiteral("Separator1"));
    // A sunken horizontal line placed at the panel's top edge by kSeparator.
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);

    resize(kDesignWidth, kHeight);
    placeControls();
}

// The base class handles the event first, then every control is placed again for the new width.
void MainWindowFooter::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeControls();
}

// Only the width is read: vertical places and heights stay as designed whatever the panel's
// height.
void MainWindowFooter::placeControls() {
    const int w = width();
    txtAppInfo->setGeometry(placeFor(kAppInfo, w));
    linkAppUrl->setGeometry(placeFor(kAppUrl, w));
    StaticText4->setGeometry(placeFor(kCredit, w));
    linkOstrel->setGeometry(placeFor(kArtworkLink, w));
    Canvas1->setGeometry(placeFor(kCanvas, w));
    Separator1->setGeometry(placeFor(kSeparator, w));
}
