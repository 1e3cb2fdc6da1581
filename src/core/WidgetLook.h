// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>

class QLabel;
class QWidget;

// Small helpers for the look of the windows' labels.
namespace WidgetLook {

// Sets the colour the widget draws its text in.
void setTextColour(QWidget* widget, const QColor& colour);

// The colour of the same hue nearest to the given one (darker on a light
// backdrop, lighter on a dark one) that small text needs to be read on the
// backdrop (AccessibleTexts::kMinimumTextContrast); the colour itself when it
// reads already.
QColor readableOn(const QColor& colour, const QColor& backdrop);

// Keeps the widget's text readable on a backdrop of a colour of its own (a
// shaded rectangle, the footer), whatever colour the text is given later and
// whatever the desktop's palette: a dark palette's white text on a light grey
// backdrop is written dark instead (see readableOn).
void keepReadableOn(QWidget* widget, const QColor& backdrop);

// The design font, or the largest smaller one (down to 6 pixels or points)
// in which the text fits as `fits` says.
QFont shrunkToFit(const QFont& design, const std::function<bool(const QFont&)>& fits);

// Whether the label's text shows whole in its place in that font: on one
// line, or on as many as its place holds where it wraps words.
bool textFits(const QLabel* label, const QFont& font);

// A text longer than its label (a translation, a date said in words) is
// written in a smaller font rather than cut at the label's edge, whenever it
// changes; the label's font is its design font again when the text fits it.
void shrinkTextToFit(QLabel* label);

// A text longer than its one-line label (a status line) is cut with "…" at
// its end, whenever it changes; the whole text is then the label's tooltip
// and what assistive technology reads of it.
void elideToFit(QLabel* label);

// Makes the label's text selectable with the mouse from the moment the
// pointer first comes over it. A selectable label keeps a whole text document
// for its few words, dearer to build than the rest of the window's labels
// together; no selection can start before the pointer is over the label.
void selectableByMouseOnDemand(QLabel* label);

} // namespace WidgetLook
