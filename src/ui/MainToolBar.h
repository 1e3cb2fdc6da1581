// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QToolBar>
#include <QVariant>
#include <QWidgetAction>

class QMenu;
class QToolButton;

// One item of the toolbar: a button (plain or with a drop-down menu) or a
// space. Its name is the object name; its caption, enabled state and tag
// value are the action's text, enabled state and data. The icon is kept as
// the picture it was given, so that it can be recognised again.
class ToolBarItem : public QWidgetAction {
    Q_OBJECT
public:
    ToolBarItem(int style, QObject* parent);

    int style() const { return mStyle; }
    const QPixmap& picture() const { return mPicture; }
    // Sets the icon; a null picture removes it.
    void setPicture(const QPixmap& picture);

protected:
    // Spaces are blank widgets; buttons are left to the toolbar.
    QWidget* createWidget(QWidget* parent) override;

private:
    int mStyle;
    QPixmap mPicture;
};

// The window toolbar: buttons added by name, drop-down menus marked by a small
// black triangle drawn into the button's icon, and three display modes that
// stash and restore the captions and icons.
class MainToolBar : public QToolBar {
    Q_OBJECT
public:
    enum ViewType { IconsAndCaptions = 0, IconsOnly = 1, CaptionsOnly = 2 };
    // Item style codes.
    enum Style { PushButton = 0, DropDownButton = 3, FixedSpace = 5, FlexibleSpace = 6 };
    // Width of a fixed space, in pixels.
    static constexpr int kFixedSpaceWidth = 16;

    explicit MainToolBar(QWidget* parent = nullptr);

    // Appends an item. A drop-down button gets the marker drawn into its icon
    // and opens its menu when clicked; the toolbar takes over the menu.
    ToolBarItem* AddButton(const QString& name, const QString& caption, int style,
                           const QPixmap& icon = QPixmap(), QMenu* menu = nullptr);

    // A menu with one row per text; row i gets icon i when there is one. Each
    // row is also named after its text, for the row lookups below.
    static QMenu* BuildMenu(const QStringList& texts, const QList<QPixmap>& icons);
    static QMenu* BuildMenu(const QStringList& texts);

    // The first item whose name matches, ignoring case; null when none does.
    ToolBarItem* ItemByName(const QString& name) const;
    QList<ToolBarItem*> items() const;
    // The button the toolbar shows for `item` (null for spaces).
    QToolButton* buttonFor(const ToolBarItem* item) const;

    // A copy of `icon` with the drop-down marker, the triangle (24, 24),
    // (32, 24), (28, 32) in logical pixels, filled in black. A null icon gives
    // a 32 × 32 picture bearing the marker alone.
    static QPixmap DrawTriangle(const QPixmap& icon);
    // Draws the marker into the named button's icon.
    void DrawTriangle(const QString& buttonName);

    void hideCaptions();
    void showCaptions();
    void hideIcons();
    void showIcons();

    ViewType view() const { return mViewState; }
    void setView(ViewType value);

    // The operations below toggle or change state and do nothing when the
    // named item, its menu or the named row does not exist.
    void EnableMenuItem(const QString& buttonName, const QString& rowName);
    void EnableMenuItem(ToolBarItem* item, const QString& rowName);
    // Sets B when the current icon is the very picture A, else A.
    void ChangeButtonIcon(const QString& buttonName, const QPixmap& a, const QPixmap& b);
    void ChangeButtonIcon(ToolBarItem* item, const QPixmap& a, const QPixmap& b);
    // Toggles the enabled state of `item`, or of the item named `buttonName`
    // when `item` is null.
    void EnableButton(ToolBarItem* item, const QString& buttonName);

    void SetButtonTagValue(ToolBarItem* item, const QVariant& value);
    QVariant GetButtonTagValue(const ToolBarItem* item) const;
    void SetMenuItemTagValue(ToolBarItem* item, const QString& rowName, const QVariant& value);
    QVariant GetMenuItemTagValue(const ToolBarItem* item, const QString& rowName) const;

    // The row of the item's menu named `rowName`, ignoring case; null if none.
    static QAction* menuRow(const ToolBarItem* item, const QString& rowName);

Q_SIGNALS:
    // An item was pressed.
    void itemPressed(ToolBarItem* item);
    // A row of an item's drop-down menu was chosen.
    void menuRowChosen(ToolBarItem* item, QAction* row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ViewType mViewState = IconsAndCaptions;
    QStringList mCaptions;
    QList<QPixmap> mIcons;
};
