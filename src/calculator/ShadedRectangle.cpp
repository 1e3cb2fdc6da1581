// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShadedRectangle.h"

#include <QPainter>

// Paints a flat fill framed by a one-pixel, two-colour border, and takes no keyboard focus, so Tab
// passes over it to the controls it frames.
ShadedRectangle::ShadedRectangle(QWidget* parent, const QColor& fill, const QColor& topLeft,
                                 const QColor& bottomRight)
    : QWidget(parent), mFill(fill), mTopLeft(topLeft), mBottomRight(bottomRight) {
    setFocusPolicy(Qt::NoFocus);
}

void ShadedRectangle::paintEvent(QPaintEvent* event) {
    (void)event;
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, mFill);
    painter.setPen(mTopLeft);
    painter.drawLine(area.topLeft(), area.topRight());
    painter.drawLine(area.topLeft(), area.bottomLeft());
    // The second pen is drawn last, so the top-right and bottom-left corner pixels take the
    // bottom-right colour.
    painter.setPen(mBottomRight);
    painter.drawLine(area.bottomLeft(), area.bottomRight());
    painter.drawLine(area.topRight(), area.bottomRight());
}
