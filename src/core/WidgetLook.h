// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

// Small helpers for the look of the windows' labels.
namespace WidgetLook {

// Sets the colour the widget draws its text in.
void setTextColour(QWidget* widget, const QColor& colour);

// Makes the label's text selectable with the mouse from the moment the
// pointer first comes over it. A selectable label keeps a whole text document
// for its few words, dearer to build than the rest of the window's labels
// together; no selection can start before the pointer is over the label.
void selectableByMouseOnDemand(QLabel* label);

} // namespace WidgetLook
