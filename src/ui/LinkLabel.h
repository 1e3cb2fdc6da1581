// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QLabel>
#include <QUrl>

#include <functional>

// When a link label shows itself clickable, following the pointer: a press
// makes it clickable, dragging off the label makes it plain and dragging back
// on clickable again; a release opens the link only while it is clickable.
class LinkPointerState {
public:
    bool clickable() const { return mClickable; }

    void enter() { mClickable = true; }
    void leave() { mClickable = false; }
    void press() { mClickable = true; }
    // The pointer dragged to a point inside the label (edges included) or not.
    void drag(bool inside) { mClickable = inside; }
    // True when the release opens the link; the label is plain afterwards.
    bool release() {
        const bool open = mClickable;
        mClickable = false;
        return open;
    }

private:
    bool mClickable = false;
};

// A label that behaves like a web link: blue and underlined while pointed at
// or pressed, and a click hands its own text, as an address, to the web
// browser. A text that is no address leaves it a plain label.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    LinkLabel(UrlOpener openUrl, QWidget* parent = nullptr);

    // Underlined in pure blue, or plain in the original colour.
    void ShowClickable(bool clickable);
    bool isClickable() const { return mState.clickable(); }

    // Takes the label's text colour as its original colour, then raises Open.
    // Runs once, at the latest when the label is first shown.
    void Event_Open();

    QColor mColorOrig;

    // The address the label's text stands for; none (an invalid QUrl) for an
    // empty text or a sentence, which the label then shows as plain text.
    static QUrl addressOf(const QString& text);

Q_SIGNALS:
    void Open();

protected:
    void showEvent(QShowEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showState();

    UrlOpener mOpenUrl;
    LinkPointerState mState;
    bool mOpened = false;
    bool mPressed = false;
};
