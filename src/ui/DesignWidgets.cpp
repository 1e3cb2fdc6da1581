// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesignWidgets.h"

#include <QPainter>

PictureCanvas::PictureCanvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TranslucentBackground);
}

// With no picture function set, or one that returns a null pixmap, nothing is drawn and the
// translucent background shows through.
void PictureCanvas::paintEvent(QPaintEvent*) {
    if (!picture)
        return;
    const QPixmap pixmap = picture();
    if (pixmap.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, pixmap);
}
