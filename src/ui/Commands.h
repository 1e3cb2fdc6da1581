// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "EditCommands.h"

#include <QList>
#include <QObject>

#include <array>

class QAction;

// The program's commands, one QAction each, made once for the whole program.
// The menu bar shows them as its items (their object names are the items'),
// the toolbar's buttons and drop-down rows and the keyboard shortcuts trigger
// them, and each one's `triggered` is connected to the code that does it by
// whoever does it: the application (help, about, quit), the menu bar (the
// Edit commands), the calculator window (rates, VAT rates, copies, the journal, the rate's history).
class Commands : public QObject {
    Q_OBJECT
public:
    explicit Commands(QObject* parent = nullptr);
    ~Commands() override;

    QAction* reloadRates() const { return mReloadRates; }
    QAction* editVatRates() const { return mEditVatRates; }
    QAction* copyValuesOnly() const { return mCopyValuesOnly; }
    QAction* copyHeadingsAndValues() const { return mCopyHeadingsAndValues; }
    QAction* recordConversion() const { return mRecordConversion; }
    QAction* showJournal() const { return mShowJournal; }
    QAction* writeJustificatif() const { return mWriteJustificatif; }
    QAction* showRateChart() const { return mShowRateChart; }
    QAction* showHelp() const { return mShowHelp; }
    QAction* showAbout() const { return mShowAbout; }
    QAction* quit() const { return mQuit; }
    QAction* edit(EditCommand command) const { return mEdit[static_cast<int>(command)]; }

    // Every command, each once.
    QList<QAction*> all() const;

    // The object name of an Edit command's action (and menu item).
    static QString editName(EditCommand command);

private:
    QAction* make(const char* name);

    QAction* mReloadRates = nullptr;
    QAction* mEditVatRates = nullptr;
    QAction* mCopyValuesOnly = nullptr;
    QAction* mCopyHeadingsAndValues = nullptr;
    QAction* mRecordConversion = nullptr;
    QAction* mShowJournal = nullptr;
    QAction* mWriteJustificatif = nullptr;
    QAction* mShowRateChart = nullptr;
    QAction* mShowHelp = nullptr;
    QAction* mShowAbout = nullptr;
    QAction* mQuit = nullptr;
    std::array<QAction*, kEditCommandCount> mEdit{};
};
