// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainToolBar.h"

#include <QEvent>
#include <QMenu>
#include <QPainter>
#include <QPolygonF>
#include <QToolButton>

ToolBarItem::ToolBarItem(int style, QObject* parent) : QWidgetAction(parent), mStyle(style) {}

void ToolBarItem::setPicture(const QPixmap& picture) {
    // The pixmap is kept as given; ChangeButtonIcon, hideIcons and DrawTriangle read it back from
    // here, not from the icon.
    mPicture = picture;
    setIcon(picture.isNull() ? QIcon() : QIcon(picture));
}

QWidget* ToolBarItem::createWidget(QWidget* parent) {
    // Only the two space styles get a widget; returning null lets QToolBar make its usual tool
    // button for the action.
    if (mStyle != MainToolBar::FixedSpace && mStyle != MainToolBar::FlexibleSpace)
        return nullptr;
    auto* space = new QWidget(parent);
    // A fixed space is 16 pixels wide, while a flexible one expands to push the following items to
    // the toolbar's far end.
    if (mStyle == MainToolBar::FixedSpace)
        space->setFixedWidth(MainToolBar::kFixedSpaceWidth);
    else
        space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return space;
}

MainToolBar::MainToolBar(QWidget* parent) : QToolBar(parent) {
    setObjectName(QStringLiteral("mzToolbarClass1"));
    setMovable(false);
    setFloatable(false);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(32, 32));
    setContextMenuPolicy(Qt::PreventContextMenu);
}

ToolBarItem* MainToolBar::AddButton(const QString& name, const QString& caption, int style,
                                    const QPixmap& icon, QMenu* menu) {
    auto* item = new ToolBarItem(style, this);
    // An unnamed item keeps an empty object name, so ItemByName finds it only when asked for an
    // empty name.
    if (!name.isEmpty())
        item->setObjectName(name);
    item->setText(caption);
    // Any item given a menu gets the marker, whatever its style code.
    item->setPicture(menu ? DrawTriangle(icon) : icon);
    if (menu) {
        // Reparenting makes the toolbar own the menu; passing the menu's own window flags keeps it
        // a popup instead of turning it into a child widget.
        menu->setParent(this, menu->windowFlags());
        item->setMenu(menu);
        connect(menu, &QMenu::triggered, this,
                [this, item](QAction* row) { Q_EMIT menuRowChosen(item, row); });
    }
    // Any trigger of the item, by a click or by code, is reported as itemPressed.
    connect(item, &QAction::triggered, this, [this, item] { Q_EMIT itemPressed(item); });
    addAction(item);

    // Null for spaces; the button exists only once addAction has created it, which is why this
    // comes after.
    if (QToolButton* button = buttonFor(item)) {
        // The toolbar's buttons show no tooltip.
        button->installEventFilter(this);
        if (menu) {
            // InstantPopup opens the menu on a plain click, so clicking such a button does not
            // trigger the item or emit itemPressed; only menuRowChosen follows.
            button->setPopupMode(QToolButton::InstantPopup);
            // The marker in the icon replaces the toolkit's own arrow.
            button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; }"));
        }
    }
    return item;
}

QMenu* MainToolBar::BuildMenu(const QStringList& texts, const QList<QPixmap>& icons) {
    // The menu has no parent; AddButton takes it over, and otherwise the caller owns it.
    auto* menu = new QMenu;
    // Rows are named after their texts, so two equal texts give two rows with one name, and
    // menuRow finds only the first.
    for (qsizetype i = 0; i < texts.size(); ++i) {
        QAction* row = menu->addAction(texts.at(i));
        row->setObjectName(texts.at(i));
        // Fewer icons than texts is allowed, and the remaining rows, like rows given a null icon,
        // stay without one.
        if (i < icons.size() && !icons.at(i).isNull())
            row->setIcon(QIcon(icons.at(i)));
    }
    return menu;
}

QMenu* MainToolBar::BuildMenu(const QStringList& texts) {
    return BuildMenu(texts, {});
}

QList<ToolBarItem*> MainToolBar::items() const {
    QList<ToolBarItem*> result;
    // Only ToolBarItem actions count, in the toolbar's order; the caption and icon stashes below
    // are matched to items by this order.
    const QList<QAction*> all = actions();
    for (QAction* action : all) {
        if (auto* item = qobject_cast<ToolBarItem*>(action))
            result.append(item);
    }
    return result;
}

ToolBarItem* MainToolBar::ItemByName(const QString& name) const {
    const QList<ToolBarItem*> all = items();
    for (ToolBarItem* item : all) {
        if (item->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

QToolButton* MainToolBar::buttonFor(const ToolBarItem* item) const {
    // widgetForAction takes a non-const action, hence the cast.
    return item ? qobject_cast<QToolButton*>(widgetForAction(const_cast<ToolBarItem*>(item)))
                : nullptr;
}

QPixmap MainToolBar::DrawTriangle(const QPixmap& icon) {
    // The copy keeps the icon's size and pixel ratio, so the triangle is in logical pixels: a 64 ×
    // 64 icon at ratio 2 is 32 × 32 logical, and the marker fills its bottom-right corner.
    const qreal ratio = icon.isNull() ? 1.0 : icon.devicePixelRatio();
    QPixmap marked(icon.isNull() ? QSize(32, 32) : icon.size());
    marked.setDevicePixelRatio(ratio);
    // The new pixmap's contents are undefined until filled; transparency keeps the area outside
    // the icon and marker clear.
    marked.fill(Qt::transparent);
    QPainter painter(&marked);
    if (!icon.isNull())
        painter.drawPixmap(QPointF(0, 0), icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0));
    painter.drawPolygon(QPolygonF({QPointF(24, 24), QPointF(32, 24), QPointF(28, 32)}));
    return marked;
}

void MainToolBar::DrawTriangle(const QString& buttonName) {
    if (ToolBarItem* item = ItemByName(buttonName))
        item->setPicture(DrawTriangle(item->picture()));
}

void MainToolBar::hideCaptions() {
    // The stash is rebuilt in item order; calling this again while captions are hidden stashes the
    // blank captions.
    mCaptions.clear();
    const QList<ToolBarItem*> all = items();
    for (ToolBarItem* item : all) {
        mCaptions.append(item->text());
        item->setText(QString());
    }
}

void MainToolBar::showCaptions() {
    const QList<ToolBarItem*> all = items();
    // Restored by position: item i gets stashed caption i, items beyond the stash keep their own,
    // and an empty stash changes nothing.
    for (qsizetype i = 0; i < all.size() && i < mCaptions.size(); ++i)
        all.at(i)->setText(mCaptions.at(i));
}

void MainToolBar::hideIcons() {
    // Like the captions, the stash is rebuilt each time, so calling this again while icons are
    // hidden stashes null pictures.
    mIcons.clear();
    const QList<ToolBarItem*> all = items();
    for (ToolBarItem* item : all) {
        mIcons.append(item->picture());
        item->setPicture(QPixmap());
    }
}

void MainToolBar::showIcons() {
    const QList<ToolBarItem*> all = items();
    for (qsizetype i = 0; i < all.size() && i < mIcons.size(); ++i)
        all.at(i)->setPicture(mIcons.at(i));
}

void MainToolBar::setView(ViewType value) {
    // Choosing the current view again does nothing, which keeps the stashes from being
    // overwritten.
    if (value == mViewState)
        return;
    mViewState = value;
    switch (value) {
    // Coming from CaptionsOnly, showIcons puts back the icons stashed when that view hid them.
    case IconsOnly:
        hideCaptions();
        showIcons();
        // Blank captions would still reserve their line under the icons.
        setToolButtonStyle(Qt::ToolButtonIconOnly);
        break;
    // Going from IconsOnly to here, showCaptions restores the captions that IconsOnly stashed, and
    // hideIcons stashes the icons now shown.
    case CaptionsOnly:
        hideIcons();
        showCaptions();
        setToolButtonStyle(Qt::ToolButtonTextOnly);
        break;
    // IconsAndCaptions and any other value restore both stashes.
    default:
        showCaptions();
        showIcons();
        setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        break;
    }
}

QAction* MainToolBar::menuRow(const ToolBarItem* item, const QString& rowName) {
    QMenu* menu = item ? item->menu() : nullptr;
    if (!menu)
        return nullptr;
    const QList<QAction*> rows = menu->actions();
    for (QAction* row : rows) {
        if (row->objectName().compare(rowName, Qt::CaseInsensitive) == 0)
            return row;
    }
    return nullptr;
}

void MainToolBar::EnableMenuItem(const QString& buttonName, const QString& rowName) {
    EnableMenuItem(ItemByName(buttonName), rowName);
}

void MainToolBar::EnableMenuItem(ToolBarItem* item, const QString& rowName) {
    // It toggles rather than sets, so calling it twice restores the first state.
    if (QAction* row = menuRow(item, rowName))
        row->setEnabled(!row->isEnabled());
}

void MainToolBar::ChangeButtonIcon(const QString& buttonName, const QPixmap& a, const QPixmap& b) {
    ChangeButtonIcon(ItemByName(buttonName), a, b);
}

void MainToolBar::ChangeButtonIcon(ToolBarItem* item, const QPixmap& a, const QPixmap& b) {
    if (!item)
        return;
    // Recognised by cacheKey, so a copy of A shares its key and counts as A, while a pixmap with
    // the same pixels made separately does not; a null current picture becomes A.
    const bool isA = !item->picture().isNull() && item->picture().cacheKey() == a.cacheKey();
    item->setPicture(isA ? b : a);
}

void MainToolBar::EnableButton(ToolBarItem* item, const QString& buttonName) {
    // The name is used only when no item is given.
    if (!item)
        item = ItemByName(buttonName);
    if (item)
        item->setEnabled(!item->isEnabled());
}

void MainToolBar::SetButtonTagValue(ToolBarItem* item, const QVariant& value) {
    // The tag is the action's data, so setting it replaces whatever data the item held.
    if (item)
        item->setData(value);
}

QVariant MainToolBar::GetButtonTagValue(const ToolBarItem* item) const {
    return item ? item->data() : QVariant();
}

void MainToolBar::SetMenuItemTagValue(ToolBarItem* item, const QString& rowName,
                                      const QVariant& value) {
    if (QAction* row = menuRow(item, rowName))
        row->setData(value);
}

QVariant MainToolBar::GetMenuItemTagValue(const ToolBarItem* item, const QString& rowName) const {
    QAction* row = menuRow(item, rowName);
    return row ? row->data() : QVariant();
}

bool MainToolBar::eventFilter(QObject* watched, QEvent* event) {
    // Installed on every toolbar button AddButton finds: tooltip events are swallowed there, and
    // every other event goes on to the usual handling.
    if (event->type() == QEvent::ToolTip)
        return true;
    return QToolBar::eventFilter(watched, event);
}
