// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EditCommands.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class Commands;
class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QWidget;

// The program's menus: File (Quit), Edit (the standard text commands) and
// Help (help page, about box). Built once; every window that shows a menu bar
// gets one carrying these same menus and items. The items are the program's
// commands (see Commands): the menu bar gives them their captions and keys,
// and runs the Edit commands and Quit.
class MainMenuBar : public QObject {
    Q_OBJECT
public:
    explicit MainMenuBar(Commands& commands, QObject* parent = nullptr);
    ~MainMenuBar() override;

    // The item (or menu) of that name, compared without regard to case; null
    // when there is none.
    QAction* item(const QString& name) const;
    QMenu* menu(const QString& name) const;

    // Gives `window` a menu bar holding the program's menus.
    QMenuBar* attachTo(QMainWindow* window);

    // Recomputes the Edit items' enabled state for the focused control.
    void updateEditMenu();
    // Runs an Edit command: the focused control, its window, then the
    // control's standard text editing.
    void runEditCommand(EditCommand command);

    // The menus' own captions and the help item's caption before start-up.
    static QString kFichierMenu();
    static QString kEditMenu();
    static QString kHelpItem();
    // The items of the toolbar's commands: reload the rates (File), the two
    // copies and the VAT-rate editor (Edit).
    static QString kReloadItem();
    static QString kCopyValuesItem();
    static QString kCopyHeadingsItem();
    static QString kVatRatesItem();
    static QString kRecordItem();
    static QString kJournalItem();
    static QString kJustificatifItem();
    static QString kRateChartItem();

    // The control the Edit commands act on: the focused one, or while a menu
    // has the keyboard, the one that had the focus before it.
    QWidget* editTarget() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* addMenu(const QString& name, const QString& caption);
    QAction* addItem(QMenu* menu, QAction* command, const QString& caption,
                     const QString& shortcut);
    void addSeparator(QMenu* menu, const QString& name);

    Commands& mCommands;

    std::unique_ptr<QMenu> mFile;
    std::unique_ptr<QMenu> mEdit;
    std::unique_ptr<QMenu> mHelp;
    QHash<QString, QAction*> mItems; // keyed by lower-case name
    QPointer<QWidget> mLastFocus;    // the last focused control outside the menus
};
