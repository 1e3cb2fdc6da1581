// SPDX-License-Identifier: GPL-3.0-or-later
#include "MainMenuBar.h"

#include "App.h"
#include "Commands.h"
#include "Texts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace {

// "Cmd" in a shortcut text stands for the desktop's primary modifier, which
// Qt's portable key sequences spell "Ctrl".
QKeySequence shortcutFrom(const QString& text) {
    // Case-insensitive, so "cmd+z" also becomes "Ctrl+z". PortableText parses the English key
    // names used in the menu table whatever the user's language.
    QString portable = text;
    portable.replace(QLatin1String("Cmd"), QLatin1String("Ctrl"), Qt::CaseInsensitive);
    return QKeySequence(portable, QKeySequence::PortableText);
}

// It has two modes. With a non-null `state` it only fills in the enabled flags and ignores
// `command`. With a null `state` it runs `command` on the widget.
void standardEditing(QWidget* widget, EditCommand command, EditMenuState* state) {
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        const bool writable = !line->isReadOnly();
        if (state) {
            (*state)[EditCommand::Undo] = writable && line->isUndoAvailable();
            (*state)[EditCommand::Cut] = writable && line->hasSelectedText();
            (*state)[EditCommand::Copy] = line->hasSelectedText();
            (*state)[EditCommand::Paste] = writable;
            (*state)[EditCommand::Clear] = writable && line->hasSelectedText();
            (*state)[EditCommand::SelectAll] = !line->text().isEmpty();
            return;
        }
        switch (command) {
        case EditCommand::Undo:
            line->undo();
            break;
        case EditCommand::Cut:
            line->cut();
            break;
        case EditCommand::Copy:
            line->copy();
            break;
        case EditCommand::Paste:
            line->paste();
            break;
        case EditCommand::Clear:
            // Clear is enabled only with a selection, which del() removes.
            line->del();
            break;
        case EditCommand::SelectAll:
            line->selectAll();
            break;
        }
        return;
    }
    auto textEdit = qobject_cast<QTextEdit*>(widget);
    auto plainEdit = qobject_cast<QPlainTextEdit*>(widget);
    if (textEdit || plainEdit) {
        const bool writable = textEdit ? !textEdit->isReadOnly() : !plainEdit->isReadOnly();
        const bool selection = textEdit ? textEdit->textCursor().hasSelection()
                                        : plainEdit->textCursor().hasSelection();
        if (state) {
            (*state)[EditCommand::Undo] = writable;
            (*state)[EditCommand::Cut] = writable && selection;
            (*state)[EditCommand::Copy] = selection;
            (*state)[EditCommand::Paste] = writable;
            (*state)[EditCommand::Clear] = writable && selection;
            (*state)[EditCommand::SelectAll] = true;
            return;
        }
        // A generic lambda, so that one switch serves both editor types with their same-named
        // methods.
        auto run = [&](auto* edit) {
            switch (command) {
            case EditCommand::Undo:
                edit->undo();
                break;
            case EditCommand::Cut:
                edit->cut();
                break;
            case EditCommand::Copy:
                edit->copy();
                break;
            case EditCommand::Paste:
                edit->paste();
                break;
            case EditCommand::Clear:
                // textCursor() returns a copy, but the copy still edits the same document, so the
                // selection is removed from the text.
                edit->textCursor().removeSelectedText();
                break;
            case EditCommand::SelectAll:
                edit->selectAll();
                break;
            }
        };
        if (textEdit)
            run(textEdit);
        else
            run(plainEdit);
        return;
    }
    // Any other widget, or no widget, turns every Edit item off. A window or control can then turn
    // them back on in updateEditMenu.
    if (state)
        state->enabled.fill(false);
}

} // namespace

QString MainMenuBar::kFichierMenu() {
    return Texts::get("MainMenuBar.kFichierMenu", "&Fichier");
}
QString MainMenuBar::kEditMenu() {
    return Texts::get("MainMenuBar.kEditMenu", "Edition");
}
QString MainMenuBar::kHelpItem() {
    return Texts::get("MainMenuBar.kHelpItem", "Aide …");
}
QString MainMenuBar::kReloadItem() {
    return Texts::get("MainMenuBar.kReloadItem", "&Recharger les taux BCE");
}
QString MainMenuBar::kCopyValuesItem() {
    return Texts::get("MainMenuBar.kCopyValuesItem", "Copier les &valeurs seules");
}
QString MainMenuBar::kCopyHeadingsItem() {
    return Texts::get("MainMenuBar.kCopyHeadingsItem", "Copier i&ntitulés et valeurs");
}
QString MainMenuBar::kRecordItem() {
    return Texts::get("MainMenuBar.kRecordItem", "&Enregistrer la conversion…");
}
QString MainMenuBar::kJournalItem() {
    return Texts::get("MainMenuBar.kJournalItem", "&Journal des conversions");
}
QString MainMenuBar::kJustificatifItem() {
    return Texts::get("MainMenuBar.kJustificatifItem", "Justificatif &PDF…");
}
QString MainMenuBar::kVatRatesItem() {
    return Texts::get("MainMenuBar.kVatRatesItem", "&Modifier les taux de TVA…");
}
QString MainMenuBar::kRateChartItem() {
    return Texts::get("MainMenuBar.kRateChartItem", "&Historique du taux…");
}

MainMenuBar::MainMenuBar(Commands& commands, QObject* parent)
    : QObject(parent), mCommands(commands) {
    // File
    mFile.reset(addMenu(QStringLiteral("FichierMenu"), kFichierMenu()));
    addItem(mFile.get(), commands.reloadRates(), kReloadItem(), QStringLiteral("F5"));
    addSeparator(mFile.get(), QStringLiteral("FileSeparator1"));
    {
        QAction* quit =
            addItem(mFile.get(), commands.quit(), App::kFileQuit(), App::kFileQuitShortcut());
        // QuitRole lets the platform move the item to its own application menu where it has one.
        quit->setMenuRole(QAction::QuitRole);
        // Quit works from every window of the program.
        quit->setShortcutContext(Qt::ApplicationShortcut);
        connect(quit, &QAction::triggered, this, [] {
            // The windows close first (they store their state), then the
            // application's close handler runs as the event loop ends.
            QApplication::closeAllWindows();
            QCoreApplication::quit();
        });
    }

    // Edit
    mEdit.reset(addMenu(QStringLiteral("EditMenu"), kEditMenu()));
    // The Edit menu is built from this table in order. Clear's empty shortcut makes addItem leave
    // it without a key.
    const struct {
        EditCommand command;
        QString caption;
        const char* shortcut;
    } editItems[] = {
        {EditCommand::Undo, App::kEditUndo(), "Cmd+Z"},
        {EditCommand::Cut, App::kEditCut(), "Cmd+X"},
        {EditCommand::Copy, App::kEditCopy(), "Cmd+C"},
        {EditCommand::Paste, App::kEditPaste(), "Cmd+V"},
        {EditCommand::Clear, App::kEditClear(), ""},
        {EditCommand::SelectAll, App::kEditSelectAll(), "Cmd+A"},
    };
    for (const auto& entry : editItems) {
        // The separators give the layout Undo | Cut, Copy, Paste, Clear | Select All.
        if (entry.command == EditCommand::Cut)
            addSeparator(mEdit.get(), QStringLiteral("EditSeparator1"));
        if (entry.command == EditCommand::SelectAll)
            addSeparator(mEdit.get(), QStringLiteral("EditSeparator2"));
        QAction* action = addItem(mEdit.get(), commands.edit(entry.command), entry.caption,
                                  QString::fromLatin1(entry.shortcut));
        const EditCommand command = entry.command;
        // `command` is captured by value, so each action keeps its own command after the loop
        // variable is gone.
        connect(action, &QAction::triggered, this, [this, command] { runEditCommand(command); });
    }
    // The toolbar's copies and VAT-rate editor.
    addSeparator(mEdit.get(), QStringLiteral("EditSeparator3"));
    addItem(mEdit.get(), commands.copyValuesOnly(), kCopyValuesItem(),
            QStringLiteral("Cmd+Shift+C"));
    addItem(mEdit.get(), commands.copyHeadingsAndValues(), kCopyHeadingsItem(),
            QStringLiteral("Cmd+Alt+C"));
    // The journal of conversions.
    addSeparator(mEdit.get(), QStringLiteral("EditSeparatorJournal"));
    addItem(mEdit.get(), commands.recordConversion(), kRecordItem(), QStringLiteral("Cmd+S"));
    addItem(mEdit.get(), commands.showJournal(), kJournalItem(), QStringLiteral("Cmd+J"));
    addItem(mEdit.get(), commands.writeJustificatif(), kJustificatifItem(),
            QStringLiteral("Cmd+P"));
    addSeparator(mEdit.get(), QStringLiteral("EditSeparator4"));
    addItem(mEdit.get(), commands.editVatRates(), kVatRatesItem(), QStringLiteral("Cmd+T"));
    addItem(mEdit.get(), commands.showRateChart(), kRateChartItem(), QStringLiteral("Cmd+H"));
    // The state is recomputed each time the Edit menu opens, so it matches the control that has
    // the focus.
    connect(mEdit.get(), &QMenu::aboutToShow, this, &MainMenuBar::updateEditMenu);

    // Help. Without an application menu on this desktop, the about item stays
    // in the Help menu.
    mHelp.reset(addMenu(QStringLiteral("HelpMenu"), App::kHelp()));
    addItem(mHelp.get(), commands.showHelp(), kHelpItem(), QStringLiteral("F1"));
    addSeparator(mHelp.get(), QStringLiteral("ItemHelpSeparator"));
    addItem(mHelp.get(), commands.showAbout(), App::kHelpAbout(), QString())
        ->setMenuRole(QAction::AboutRole);

    // Shortcuts see the Edit items' state as it is at the moment they are pressed.
    qApp->installEventFilter(this);
    // Focus moving into a menu bar or menu is not remembered, so editTarget can fall back on the
    // control the user was in.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && !qobject_cast<QMenuBar*>(now) && !qobject_cast<QMenu*>(now))
            mLastFocus = now;
        updateEditMenu();
    });
}

MainMenuBar::~MainMenuBar() {
    // The menu bar may outlive the application object, and then there is no filter left to remove.
    if (qApp)
        qApp->removeEventFilter(this);
}

QMenu* MainMenuBar::addMenu(const QString& name, const QString& caption) {
    // The menu has no Qt parent: the unique_ptr members own it. It is registered by its menu
    // action so that item() and menu() find it by name.
    auto* menu = new QMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    mItems.insert(name.toLower(), menu->menuAction());
    return menu;
}

QAction* MainMenuBar::addItem(QMenu* menu, QAction* command, const QString& caption,
                              const QString& shortcut) {
    // The caption and key are set on the command's own QAction. Every window's menu bar therefore
    // shows and triggers the same action, and an item whose name is already in mItems replaces the
    // earlier entry.
    command->setText(caption);
    if (!shortcut.isEmpty())
        command->setShortcut(shortcutFrom(shortcut));
    menu->addAction(command);
    mItems.insert(command->objectName().toLower(), command);
    return command;
}

void MainMenuBar::addSeparator(QMenu* menu, const QString& name) {
    QAction* separator = menu->addSeparator();
    separator->setObjectName(name);
    mItems.insert(name.toLower(), separator);
}

QAction* MainMenuBar::item(const QString& name) const {
    // Names are stored lower-cased, so "EditMenu" and "editmenu" find the same entry. An unknown
    // name gives null.
    return mItems.value(name.toLower(), nullptr);
}

QMenu* MainMenuBar::menu(const QString& name) const {
    QAction* action = item(name);
    // Only a menu's own action carries a QMenu, so an item's name gives null here.
    return action ? action->menu() : nullptr;
}

QMenuBar* MainMenuBar::attachTo(QMainWindow* window) {
    // The bar belongs to the window, while the menus stay with this object and are shared by every
    // bar.
    auto* bar = new QMenuBar(window);
    bar->setObjectName(QStringLiteral("MainMenuBar"));
    bar->addMenu(mFile.get());
    bar->addMenu(mEdit.get());
    bar->addMenu(mHelp.get());
    window->setMenuBar(bar);
    // The menus' shortcuts reach the window through its menu bar's actions.
    return bar;
}

QWidget* MainMenuBar::editTarget() const {
    QWidget* focus = QApplication::focusWidget();
    // Opening a menu from the keyboard gives the menu bar the focus; the
    // commands are still meant for the control the user was in, if it is in
    // the same window.
    if (focus && (qobject_cast<QMenuBar*>(focus) || qobject_cast<QMenu*>(focus))) {
        // A control from another window is not used, because the commands would act on a window
        // the user is not working in.
        if (mLastFocus && mLastFocus->window() == focus->window())
            return mLastFocus;
        return nullptr;
    }
    return focus;
}

void MainMenuBar::updateEditMenu() {
    EditMenuState state;
    QWidget* focus = editTarget();
    // Undo is passed only to fill `state`; with a state the command is not run.
    standardEditing(focus, EditCommand::Undo, &state);
    if (focus) {
        // The window adjusts the standard state first and the control after it, so the control has
        // the last word. Then every Edit command's action is set from the result.
        if (auto* window = dynamic_cast<EditCommandTarget*>(focus->window()))
            window->Event_EnableMenuItems(state);
        if (auto* control = dynamic_cast<EditCommandTarget*>(focus))
            control->Event_EnableMenuItems(state);
    }
    for (int i = 0; i < kEditCommandCount; ++i) {
        const auto command = static_cast<EditCommand>(i);
        mCommands.edit(command)->setEnabled(state[command]);
    }
}

void MainMenuBar::runEditCommand(EditCommand command) {
    QWidget* focus = editTarget();
    if (!focus)
        return;
    // The control goes first, then its window. The standard editing runs only when neither handles
    // the command.
    if (auto* control = dynamic_cast<EditCommandTarget*>(focus)) {
        if (control->handleEditCommand(command))
            return;
    }
    if (auto* window = dynamic_cast<EditCommandTarget*>(focus->window())) {
        if (window->handleEditCommand(command))
            return;
    }
    standardEditing(focus, command, nullptr);
}

bool MainMenuBar::eventFilter(QObject* watched, QEvent* event) {
    // A shortcut is matched after its ShortcutOverride has been delivered to
    // the focused control: bring the Edit items up to date just before.
    if (event->type() == QEvent::ShortcutOverride && watched == QApplication::focusObject()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl-modified keys can match the Edit shortcuts, so plain typing costs no update.
        if (key->modifiers() & Qt::ControlModifier)
            updateEditMenu();
    }
    // The event is never consumed here, so the control and the shortcut still receive it.
    return QObject::eventFilter(watched, event);
}
