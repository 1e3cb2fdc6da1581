// SPDX-License-Identifier: GPL-3.0-or-later
#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

// The copies speak over a local socket in the user's runtime folder, with the
// system's own calls: the program's network library is loaded only for its
// first download, not at every start for this.

namespace {
constexpr int kWaitMs = 1000;
constexpr int kRetryMs = 50;
// The most a start says: "activate\n".
constexpr qsizetype kMostAsked = 64;

// The socket's address; false when the path is too long for one.
bool addressOf(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

void closeQuietly(int fd) {
    if (fd != -1)
        ::close(fd);
}

// Sends all of `data`, or gives up; a peer gone is no signal to the program.
bool sendAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
        if (sent == -1 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        data += sent;
        size -= size_t(sent);
    }
    return true;
}

// Waits up to `ms` for `fd` to be readable.
bool readable(int fd, int ms) {
    pollfd watched{fd, POLLIN, 0};
    int ready;
    do
        ready = ::poll(&watched, 1, ms);
    while (ready == -1 && errno == EINTR);
    return ready > 0;
}
} // namespace

SingleInstance::SingleInstance(const QString& key, const QString& folder, QObject* parent)
    : QObject(parent) {
    const QByteArray digest =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    // A full path: the socket is made there, not in the shared /tmp.
    mServerName = QDir(folder).filePath(QStringLiteral("vantelo-") + QString::fromLatin1(digest));
}

SingleInstance::~SingleInstance() {
    for (auto call = mCalls.keyBegin(); call != mCalls.keyEnd(); ++call)
        ::close(*call);
    if (mServerFd != -1) {
        ::close(mServerFd);
        ::unlink(QFile::encodeName(mServerName).constData());
    }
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
    sockaddr_un address;
    if (!addressOf(mServerName, address))
        return false;
    const QDeadlineTimer deadline(waitMs);
    int fd;
    for (;;) {
        fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd == -1)
            return false;
        int connected;
        do
            connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        while (connected == -1 && errno == EINTR);
        if (connected == 0)
            break;
        ::close(fd);
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kRetryMs);
    }
    static constexpr char kActivate[] = "activate\n";
    sendAll(fd, kActivate, sizeof kActivate - 1);
    // The running copy answers once it has brought its window forward.
    if (readable(fd, kWaitMs)) {
        char ok[8];
        (void)!::recv(fd, ok, sizeof ok, MSG_DONTWAIT);
    }
    ::close(fd);
    return true;
}

bool SingleInstance::listen(std::function<void()> activate) {
    mActivate = std::move(activate);
    sockaddr_un address;
    int fd = addressOf(mServerName, address)
                 ? ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0)
                 : -1;
    auto bound = [&] {
        return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    };
    // A socket left behind by a copy that ended without cleaning up: this
    // copy holds the place, so nobody else listens there.
    const bool listening =
        fd != -1 &&
        (bound() || (errno == EADDRINUSE && ::unlink(address.sun_path) == 0 && bound())) &&
        ::chmod(address.sun_path, S_IRUSR | S_IWUSR) == 0 && ::listen(fd, 8) == 0;
    if (!listening) {
        closeQuietly(fd);
        // Nobody could hand over to this copy: later starts must not wait
        // for it, they run on their own.
        release();
        return false;
    }
    mServerFd = fd;
    auto* notifier = new QSocketNotifier(mServerFd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &SingleInstance::acceptCalls);
    return true;
}

void SingleInstance::acceptCalls() {
    for (;;) {
        const int call = ::accept4(mServerFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (call == -1) {
            if (errno == EINTR)
                continue;
            return; // none waiting (EAGAIN), or a call given up already
        }
        auto* notifier = new QSocketNotifier(call, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this,
                [this, call, notifier] { answer(call, notifier); });
    }
}

void SingleInstance::answer(int call, QSocketNotifier* notifier) {
    QByteArray& asked = mCalls[call];
    char buffer[kMostAsked];
    ssize_t got;
    do
        got = ::recv(call, buffer, sizeof buffer, 0);
    while (got == -1 && errno == EINTR);
    if (got == -1 && (errno == EAGAIN || errno == EWOULDBLOCK))
        return;
    if (got > 0)
        asked.append(buffer, got);
    const bool whole = asked.contains('\n') || asked.size() >= kMostAsked;
    if (!whole && got > 0)
        return; // the rest is still coming
    if (asked.startsWith("activate")) {
        if (mActivate)
            mActivate();
        sendAll(call, "ok\n", 3);
    }
    mCalls.remove(call);
    notifier->setEnabled(false);
    notifier->deleteLater();
    ::close(call);
}
