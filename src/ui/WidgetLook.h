#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QWidget;

// Small helpers for the look of the windows' labels.
namespace WidgetLook {

// The face `family` where it is installed, else the system's sans-serif
// face; `pixelSize` 0 keeps the system size.
QFont font(const QString& family, int pixelSize = 0, bool bold = false, bool italic = false);

// Sets the colour the widget draws its text in.
void setTextColour(QWidget* widget, const QColor& colour);

} // namespace WidgetLook
