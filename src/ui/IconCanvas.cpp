// SPDX-License-Identifier: GPL-3.0-or-later
#include "IconCanvas.h"

#include <QPainter>
#include <QTimer>

#include <new>

IconCanvas::IconCanvas(const QImage& picture, QWidget* parent)
    : QWidget(parent), mPicture(picture) {
    setFocusPolicy(Qt::NoFocus);
}

void IconCanvas::paintEvent(QPaintEvent*) {
    if (mPicture.isNull())
        return;
    // Drawing a scaled picture can run out of memory; catching bad_alloc here lets the owner react
    // instead of the paint failing.
    try {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // The whole picture is stretched over the whole widget, ignoring its aspect ratio, with
        // smooth filtering.
        painter.drawImage(QRect(0, 0, width(), height()), mPicture, mPicture.rect());
    } catch (const std::bad_alloc&) {
        if (!onOutOfMemory)
            throw;
        // Told after the paint, never from inside it.
        QTimer::singleShot(0, this, onOutOfMemory);
    }
}
