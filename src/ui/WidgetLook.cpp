/*
 * Builds fonts and sets text colours for the windows' widgets: font() fills a QFont from a family,
 * a size and style flags, and setTextColour() changes only the WindowText role of a widget's
 * palette.
 */
#include "WidgetLook.h"

#include <QPalette>
#include <QWidget>

namespace WidgetLook {

QFont font(const QString& family, int pixelSize, bool bold, bool italic) {
    QFont font(family);
    font.setStyleHint(QFont::SansSerif);
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette colours = widget->palette();
    colours.setColor(QPalette::WindowText, colour);
    widget->setPalette(colours);
}

} // namespace WidgetLook
