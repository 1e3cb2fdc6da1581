// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"

#include <QAction>

// Each action is a child of this object and is deleted with it. Only object names are set here,
// and texts and connections are left to the users.
Commands::Commands(QObject* parent) : QObject(parent) {
    mReloadRates = make("ReloadItem");
    mEditVatRates = make("VatRatesItem");
    mCopyValuesOnly = make("CopyValuesItem");
    mCopyHeadingsAndValues = make("CopyHeadingsItem");
    mRecordConversion = make("RecordItem");
    mShowJournal = make("JournalItem");
    mWriteJustificatif = make("JustificatifItem");
    mShowRateChart = make("RateChartItem");
    mShowHelp = make("HelpItem");
    mShowAbout = make("AboutItem");
    mQuit = make("FileQuit");
    // The Edit actions are stored by their enum value, the same index edit() uses.
    for (int i = 0; i < kEditCommandCount; ++i) {
        mEdit[i] = new QAction(this);
        mEdit[i]->setObjectName(editName(static_cast<EditCommand>(i)));
    }
}

Commands::~Commands() = default;

QAction* Commands::make(const char* name) {
    auto* action = new QAction(this);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

QList<QAction*> Commands::all() const {
    // The eleven named commands come first, then the Edit ones in enum order.
    QList<QAction*> result{mReloadRates,      mEditVatRates, mCopyValuesOnly,
                           mCopyHeadingsAndValues, mRecordConversion, mShowJournal,
                           mWriteJustificatif, mShowRateChart, mShowHelp, mShowAbout, mQuit};
    for (QAction* action : mEdit)
        result.append(action);
    return result;
}

QString Commands::editName(EditCommand command) {
    switch (command) {
    case EditCommand::Undo:
        return QStringLiteral("EditUndo");
    case EditCommand::Cut:
        return QStringLiteral("EditCut");
    case EditCommand::Copy:
        return QStringLiteral("EditCopy");
    case EditCommand::Paste:
        return QStringLiteral("EditPaste");
    case EditCommand::Clear:
        return QStringLiteral("EditClear");
    case EditCommand::SelectAll:
        return QStringLiteral("EditSelectAll");
    }
    // Only a value outside the enum reaches this, giving an empty name.
    return QString();
}
