// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
constexpr int kWaitMs = 1000;
constexpr int kRetryMs = 50;
} // namespace

SingleInstance::SingleInstance(const QString& key, const QString& folder, QObject* parent)
    : QObject(parent) {
    const QByteArray digest =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // A full path: the socket is made there, not in the shared /tmp.
    mServerName = QDir(folder).filePath(QStringLiteral("vantelo-") + QString::fromLatin1(digest));
}

SingleInstance::~SingleInstance() {
    release();
}

bool SingleInstance::claim() {
    // Two copies started together both find nobody listening; the lock
    // decides which one runs, so that the other can hand over instead. The
    // lock belongs to the open file, not to its content: the file stays
    // empty, and the system lets go of the lock when its holder ends.
    release();
    const QByteArray path = QFile::encodeName(mServerName + QStringLiteral(".lock"));
    int fd;
    do
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    while (fd == -1 && errno == EINTR);
    if (fd == -1)
        return true; // no place to keep: this copy runs
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked == -1 && errno == EINTR);
    if (locked == 0) {
        mLockFd = fd;
        return true;
    }
    const bool held = errno == EWOULDBLOCK;
    ::close(fd);
    // A file system that cannot lock keeps no copy from running.
    return !held;
}

void SingleInstance::release() {
    if (mLockFd == -1)
        return;
    // Closing the last descriptor of the file lets go of its lock; the file
    // itself stays, ready for the next copy.
    ::close(mLockFd);
    mLockFd = -1;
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
            release();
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
