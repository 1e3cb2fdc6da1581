// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class PreferencesStore;
class QComboBox;
class QWidget;

// The preferences that a widget gives and takes whole, over the text store:
// a window's place, size and visibility ("Window_" + name), a popup menu's
// rows, tags and selection (a family of keys under the menu's name) and
// colours; and the one rule by which every window is first centred.
namespace WidgetPrefs {

// Places, sizes and shows `window` from "Window_" + name. Where the desktop
// places windows itself (Environment::windowsPlaceable false) the position is
// neither applied nor stored: the one stored before stays.
void GetPrefWindow(const PreferencesStore& prefs, const QString& name, QWidget* window);
void SetPrefWindow(PreferencesStore& prefs, const QString& name, const QWidget* window);

// Puts `window`, before its stored place is applied, in the middle of the
// window of `over` when that is shown, else of the primary screen's available
// area. The window's own size counts once it has one (resized or fixed),
// else the size it asks for.
void centre(QWidget* window, const QWidget* over = nullptr);
// Where a frame of `size` stands in the middle of `area`.
QPoint centredPlace(const QSize& size, const QRect& area);

// Whether windows can be placed on the Qt platform of that name: not on
// Wayland's, where a window knows no position of its own.
bool platformPlacesWindows(const QString& platformName);
// Where a window whose frame would stand at `frame` is shown instead so that
// it can be reached, its title and menu bars first: within the available
// area of the screen it overlaps most (of `screens`), or in the middle of
// `primary` when it overlaps none.
QPoint reachablePlace(const QRect& frame, const QList<QRect>& screens, const QRect& primary);

// Rebuilds the rows, tags and selection of an empty popup; true when a row is
// selected afterwards.
bool GetPrefPopupMenu(const PreferencesStore& prefs, const QString& name, QComboBox* popup);
void SetPrefPopupMenu(PreferencesStore& prefs, const QString& name, const QComboBox* popup);

// Colours as red, green and blue joined by commas (no alpha).
QColor GetPrefColor(const PreferencesStore& prefs, const QString& key, const QColor& defaultValue);
void SetPrefColor(PreferencesStore& prefs, const QString& key, const QColor& value);
QString encodeColor(const QColor& color);
QColor decodeColor(const QString& text);

} // namespace WidgetPrefs
