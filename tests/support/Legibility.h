// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPalette>
#include <QString>

class QWidget;

// How well the texts of a window read, measured from a picture of it.
namespace Legibility {

// A dark palette as desktops set one: the "darker" colour scheme of Debian's
// qt6ct, role by role.
QPalette darkPalette();

// The light palette the style gives by default.
QPalette lightPalette();

// One text of a window: its control, the colour its text is drawn in and the
// colour behind it, both read from the window's picture, and their contrast.
struct TextOnScreen {
    QString control;
    QColor text;
    QColor background;
    double ratio = 0;
};

// The text in the given place of a picture (in its pixels): the background is
// the commonest colour there, the text the pixel that stands furthest from it.
TextOnScreen measure(const QImage& picture, const QRect& place);

// Every label, button and menu of the window (and of its children) that
// shows a text, measured in the picture of the window at the control's place.
QList<TextOnScreen> textsOf(QWidget* window);

// Those that read below the contrast small text needs, one a line.
QString unreadable(const QList<TextOnScreen>& texts);

} // namespace Legibility
