// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

// One running copy per user: a second start hands over to the running copy,
// which brings its window forward, and ends. Both would otherwise read and
// write the same database and preferences.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the user's copy (the program passes its data folder); the
    // lock and the socket live in `folder`, which should be private to the
    // user (the program passes its runtime folder).
    SingleInstance(const QString& key, const QString& folder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Takes the running copy's place, held until this object goes; false when
    // a copy that is still running, or still starting, holds it. The place is
    // a lock the system holds for the process that took it and drops when
    // that process ends, however it ends: a copy that died leaves nothing to
    // take over, and whatever a file left in its place holds does not count.
    // Nothing is written, so nothing waits for the disk. Where the place
    // cannot be kept at all (no folder to write in), this copy runs.
    bool claim();

    // True when another copy answered and was asked to come forward, trying
    // for up to `waitMs` (a copy still starting listens a moment later).
    bool handOverToRunningCopy(int waitMs = 1000);

    // Becomes the running copy; `activate` runs when a later start hands over.
    // False when it cannot listen: the place is then given up, so that later
    // starts run instead of waiting for a copy that cannot answer.
    bool listen(std::function<void()> activate);

    const QString& serverName() const { return mServerName; }

private:
    void release();
    void acceptCalls();
    void answer(int call, QSocketNotifier* notifier);

    QString mServerName;
    // The open lock file whose lock marks the running copy; -1 when none.
    int mLockFd = -1;
    // The listening socket; -1 when not listening.
    int mServerFd = -1;
    // What each call has said so far, by its socket.
    QHash<int, QByteArray> mCalls;
    std::function<void()> mActivate;
};
