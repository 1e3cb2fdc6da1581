// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Dialogs.h"
#include "Environment.h"

#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

// Records every dialog shown and answers with scripted button indexes (the
// first button when the script is empty).
class RecordingDialogs final : public Dialogs {
public:
    int show(const DialogRequest& request) override;
    // Answers with the next of `savePaths` ("" when none is left: cancelled).
    QString saveFileName(QWidget* parent, const QString& title, const QString& proposedPath,
                         const QString& filter) override;
    // Answers with `onExec` (accepted, as it stands, when none is set).
    int exec(QDialog& dialog) override;

    QList<DialogRequest> shown;
    QList<int> answers;
    // Called while a dialog is "shown", for tests that act during it.
    std::function<void(const DialogRequest&)> onShow;

    // The paths proposed by the file dialogs, and the scripted answers.
    QStringList proposedPaths;
    QStringList savePaths;
    // Acts on one of the program's own dialogs; returns its result.
    std::function<int(QDialog&)> onExec;
    int execCount = 0;

    QStringList messages() const;
    void clear() { shown.clear(); }
};

// An environment for one test: a fresh data folder, the source tree's
// resources, recorded dialogs, a fixed clock, online, Shift up.
struct TestEnvironment {
    TestEnvironment();

    QTemporaryDir dataDir;
    QTemporaryDir documentsDir;
    std::shared_ptr<RecordingDialogs> dialogs = std::make_shared<RecordingDialogs>();
    Environment env;

    int beeps = 0;
    QList<int> quitRequests;
    QList<QUrl> openedUrls;
    bool shift = false;
    bool online = true;
    QDateTime now;

    QString databasePath() const;
};

// A connectivity check that asks `online` as it starts and tells that answer
// from the event loop, as the real check does once its process has ended.
std::function<void(Environment::ConnectivityAnswer)> connectivityFrom(std::function<bool()> online);

// Control+`second`+`key` struck on `widget` as a keyboard does it: Control,
// then `second` (Shift or Alt), then the key pressed; then the two modifiers
// let go before the key (`modifiersFirst`), or the key first.
void strokeShortcut(QWidget* widget, Qt::Key second, Qt::Key key, bool modifiersFirst);

// Path of a file under tests/fixtures.
QString fixturePath(const QString& name);
QByteArray fixture(const QString& name);
