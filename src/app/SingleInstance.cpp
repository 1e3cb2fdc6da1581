#include "SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace {
constexpr int kWaitMs = 1000;
}

SingleInstance::SingleInstance(const QString& key, QObject* parent) : QObject(parent) {
    const QByteArray digest =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    mServerName = QStringLiteral("vantelo-") + QString::fromLatin1(digest);
}

bool SingleInstance::handOverToRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(mServerName);
    if (!socket.waitForConnected(kWaitMs))
        return false;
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
        if (!mServer->listen(mServerName))
            return false;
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
