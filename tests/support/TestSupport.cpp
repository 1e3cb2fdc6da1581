// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include <QTest>

#include "NetworkTransfer.h"

#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QTimeZone>

// Records the request and runs onShow before answering, so a test can act while the dialog is up.
// Scripted answers are used in order, then 0.
int RecordingDialogs::show(const DialogRequest& request) {
    shown.append(request);
    if (onShow)
        onShow(request);
    return answers.isEmpty() ? 0 : answers.takeFirst();
}

QString RecordingDialogs::saveFileName(QWidget*, const QString&, const QString& proposedPath,
                                       const QString&) {
    // Each proposal is recorded even when the answer is empty, which callers read as a cancel.
    proposedPaths.append(proposedPath);
    return savePaths.isEmpty() ? QString() : savePaths.takeFirst();
}

int RecordingDialogs::exec(QDialog& dialog) {
    ++execCount;
    // Without onExec the dialog is never run; it counts as accepted at once.
    return onExec ? onExec(dialog) : int(QDialog::Accepted);
}

QStringList RecordingDialogs::messages() const {
    QStringList texts;
    for (const DialogRequest& request : shown)
        texts.append(request.message);
    return texts;
}

// The clock, Shift and connectivity functions read this object's fields through the captured this
// at each call, so a test that changes now, shift or online is seen by every later call.
TestEnvironment::TestEnvironment()
    : now(QDate(2026, 7, 6), QTime(18, 0), QTimeZone("Europe/Paris")) {
    env.feedUrl = QUrl(QStringLiteral("http://127.0.0.1:9/eurofxref-daily.xml"));
    env.connectivityCheck = connectivityFrom([this] { return online; });
    env.transfer = startNetworkTransfer;
    env.clock = [this] { return now; };
    env.shiftHeld = [this] { return shift; };
    env.beep = [this] { ++beeps; };
    env.openUrl = [this](const QUrl& url) {
        openedUrls.append(url);
        return true;
    };
    env.quit = [this](int status) { quitRequests.append(status); };
    env.dataFolder = dataDir.path();
    env.documentsFolder = documentsDir.path();
    env.resourcesFolder = QStringLiteral(VANTELO_SOURCE_RESOURCES);
    env.dialogs = dialogs;
}

std::function<void(Environment::ConnectivityAnswer)>
connectivityFrom(std::function<bool()> online) {
    // online() is asked when the check starts. The answer is queued on the application object, so
    // it arrives only once the event loop runs, never during the call.
    return [online = std::move(online)](Environment::ConnectivityAnswer answer) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [answer = std::move(answer), told = online()] { answer(told); }, Qt::QueuedConnection);
    };
}

QString TestEnvironment::databasePath() const {
    return dataDir.path() + QStringLiteral("/MoxaSqlDb/Vantelo/Vantelo.sqlite");
}

QString fixturePath(const QString& name) {
    return QStringLiteral(VANTELO_FIXTURES "/") + name;
}

QByteArray fixture(const QString& name) {
    QFile file(fixturePath(name));
    // qFatal ends the whole test program when the fixture is missing.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Each event carries the modifiers held at that moment. With Shift, K and modifiersFirst, K is
// pressed with Control and Shift held but released with none.
void strokeShortcut(QWidget* widget, Qt::Key second, Qt::Key key, bool modifiersFirst) {
    const auto secondModifier = second == Qt::Key_Shift ? Qt::ShiftModifier : Qt::AltModifier;
    const auto both = Qt::KeyboardModifiers(Qt::ControlModifier | secondModifier);
    QTest::keyPress(widget, Qt::Key_Control);
    QTest::keyPress(widget, second, Qt::ControlModifier);
    QTest::keyPress(widget, key, both);
    if (modifiersFirst) {
        QTest::keyRelease(widget, second, both);
        QTest::keyRelease(widget, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyRelease(widget, key, Qt::NoModifier);
    } else {
        QTest::keyRelease(widget, key, both);
        QTest::keyRelease(widget, second, both);
        QTest::keyRelease(widget, Qt::Key_Control, Qt::ControlModifier);
    }
}
