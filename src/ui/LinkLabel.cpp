// SPDX-License-Identifier: GPL-3.0-or-later
#include "LinkLabel.h"

#include "WidgetLook.h"

#include <QMouseEvent>

#include <algorithm>

LinkLabel::LinkLabel(UrlOpener openUrl, QWidget* parent)
    : QLabel(parent), mOpenUrl(std::move(openUrl)) {
    // Plain text without text interaction: the text is shown as is and read back as the address,
    // and clicks reach the mouse handlers below rather than a selection.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    // Taken again by Event_Open at the first show, so a palette change made before then becomes
    // the original colour.
    mColorOrig = palette().color(QPalette::WindowText);
}

void LinkLabel::Event_Open() {
    // Every show event calls this; mOpened lets only the first one through.
    if (mOpened)
        return;
    mOpened = true;
    mColorOrig = palette().color(QPalette::WindowText);
    Q_EMIT Open();
}

void LinkLabel::showEvent(QShowEvent* event) {
    Event_Open();
    QLabel::showEvent(event);
}

void LinkLabel::ShowClickable(bool clickable) {
    if (clickable)
        mState.enter();
    else
        mState.leave();
    showState();
}

void LinkLabel::showState() {
    const bool clickable = mState.clickable();
    QFont shown = font();
    // Only the underline changes; any other font settings of the label are kept.
    shown.setUnderline(clickable);
    setFont(shown);
    WidgetLook::setTextColour(this, clickable ? QColor(0, 0, 255) : mColorOrig);
}

QUrl LinkLabel::addressOf(const QString& text) {
    const QString address = text.trimmed();
    // A sentence (such as the note that there is no site yet) is no address.
    const bool sentence =
        std::any_of(address.cbegin(), address.cend(), [](QChar c) { return c.isSpace(); });
    // For example "example.org" becomes an address (fromUserInput adds the scheme), while a text
    // with any space inside, after trimming, is not one.
    if (address.isEmpty() || sentence)
        return QUrl();
    return QUrl::fromUserInput(address);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    // Entering turns the label blue only over an address, while leaving always turns it plain.
    if (addressOf(text()).isValid())
        ShowClickable(true);
    QLabel::enterEvent(event);
}

void LinkLabel::leaveEvent(QEvent* event) {
    ShowClickable(false);
    QLabel::leaveEvent(event);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    // Presses on plain text go to QLabel; mPressed stays false, so moves and releases pass through
    // as well.
    if (!addressOf(text()).isValid()) {
        QLabel::mousePressEvent(event);
        return;
    }
    mPressed = true;
    mState.press();
    showState();
    event->accept();
}

void LinkLabel::mouseMoveEvent(QMouseEvent* event) {
    if (!mPressed) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    // Edges count as inside; on a label 100 pixels wide, x = 100 still counts as inside.
    const bool inside = at.x() >= 0 && at.x() <= width() && at.y() >= 0 && at.y() <= height();
    // The look is redrawn only when the state flips, not on every move.
    if (inside != mState.clickable()) {
        mState.drag(inside);
        showState();
    }
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (!mPressed) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    mPressed = false;
    // release() also resets the state, so the label is drawn plain after the click even while the
    // pointer is still over it, until it leaves and enters again.
    const bool open = mState.release();
    if (open && mOpenUrl)
        mOpenUrl(addressOf(text()));
    showState();
    event->accept();
}
