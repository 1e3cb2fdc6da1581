// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QThread>

namespace {
constexpr int kWaitMs = 1000;
constexpr int kRetryMs = 50;
// Age from which a lock file that cannot be read counts as left behind.
constexpr qint64 kUnreadableLockMs = 2000;
} // namespace

SingleInstance::SingleInstance(const QString& key, const QString& folder, QObject* parent)
    : QObject(parent) {
    const QByteArray digest =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // A full path: the socket is made there, not in the shared /tmp.
    mServerName = QDir(folder).filePath(QStringLiteral("vantelo-") + QString::fromLatin1(digest));
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::claim() {
    // Two copies started together both find nobody listening; the lock
    // decides which one runs, so that the other can hand over instead.
    const QString path = mServerName + QStringLiteral(".lock");
    mLock = std::make_unique<QLockFile>(path);
    mLock->setStaleLockTime(0); // held as long as its holder runs, however long
    if (mLock->tryLock(0))
        return true;
    if (mLock->error() != QLockFile::LockFailedError)
        return true;
    // The lock of a copy that died is taken over by tryLock(); one that
    // cannot be read names no copy at all. A lock being written this very
    // moment is young: it is left to its writer.
    qint64 pid = 0;
    QString host;
    QString application;
    const QFileInfo file(path);
    if (!mLock->getLockInfo(&pid, &host, &application) &&
        file.lastModified().msecsTo(QDateTime::currentDateTime()) > kUnreadableLockMs) {
        mLock->removeStaleLockFile();
        return mLock->tryLock(0) || mLock->error() != QLockFile::LockFailedError;
    }
    return false;
}

bool SingleInstance::handOverToRunningCopy(int waitMs) {
    QLocalSocket socket;
    const QDeadlineTimer deadline(waitMs);
    for (;;) {
        socket.connectToServer(mServerName);
        if (socket.waitForConnected(qMin(kWaitMs, qMax(1, int(deadline.remainingTime())))))
            break;
        socket.abort();
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kRetryMs);
    }
    socket.write("activate\n");
    socket.waitForBytesWritten(kWaitMs);
    // The running copy answers once it has brought its window forward.
    socket.waitForReadyRead(kWaitMs);
    return true;
}

bool SingleInstance::listen(std::function<void()> activate) {
    mActivate = std::move(activate);
    mServer = new QLocalServer(this);
    mServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!mServer->listen(mServerName)) {
        // A socket left behind by a copy that ended without cleaning up.
        QLocalServer::removeServer(mServerName);
        if (!mServer->listen(mServerName)) {
            // Nobody could hand over to this copy: later starts must not wait
            // for it, they run on their own.
            mLock.reset();
            return false;
        }
    }
    connect(mServer, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = mServer->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (!socket->readAll().startsWith("activate"))
                    return;
                if (mActivate)
                    mActivate();
                socket->write("ok\n");
                socket->flush();
                socket->disconnectFromServer();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}
