// SPDX-License-Identifier: GPL-3.0-or-later
#include "DockIcon.h"

#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>

namespace DockIcon {

namespace {
constexpr qreal kDrawingSpace = 512.0;
} // namespace

QImage withDot(const QImage& icon, const QColor& colour) {
    // Converting gives a separate premultiplied ARGB copy that the painter can draw into, so the
    // caller's icon is left unchanged; a null icon comes back null.
    QImage image = icon.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The dot is placed in 512-unit coordinates, for example on a 256 × 256 icon the scale is 0.5,
    // so the circle lands at (180, 180), 75 pixels across.
    painter.scale(image.width() / kDrawingSpace, image.height() / kDrawingSpace);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QRectF(360, 360, 150, 150));
    return image;
}

void show(const QImage& icon, const QColor& colour) {
    const QImage image = withDot(icon, colour);
    if (!image.isNull())
        QApplication::setWindowIcon(QIcon(QPixmap::fromImage(image)));
}

} // namespace DockIcon
