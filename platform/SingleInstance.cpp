// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SingleInstance.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace {

const QByteArray RaiseMessage = QByteArrayLiteral("raise\n");
constexpr int SocketTimeout = 1000; // ms
constexpr int ConnectAttempts = 5;
constexpr int ConnectRetryDelay = 100; // ms

QString RuntimeFolder() {
#ifdef Q_OS_WIN
    // Windows has no runtime folder of the user's own (Qt names the profile folder): the user's
    // temporary folder instead.
    return QDir::tempPath();
#else
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return folder.isEmpty() ? QDir::tempPath() : folder;
#endif
}

} // namespace

RSingleInstance::RSingleInstance(const QString& name, QObject* parent)
    : QObject(parent) {
    const QDir folder(RuntimeFolder());
#ifdef Q_OS_WIN
    // Pipe names are shared by every session of the machine: make the name the user's own.
    Server = name + u'-' + qEnvironmentVariable("USERNAME");
#else
    // In the runtime folder the socket belongs to this user alone.
    Server = folder.filePath(name);
#endif
    LockPath = folder.filePath(name + QStringLiteral(".lock"));
    Lock = std::make_unique<QLockFile>(LockPath);
    // The lock of a running instance never grows stale with age, however long it has run; only
    // a lock whose process has ended is stale, which QLockFile finds out by itself.
    Lock->setStaleLockTime(0);
    First = Claim();
    if (First)
        Listen();
}

RSingleInstance::~RSingleInstance() {
    // Close the socket while the lock is still held: a socket closed after the lock was given up
    // could remove the socket of an instance that has just started.
    if (Listener != nullptr)
        Listener->close();
    Lock.reset();
}

bool RSingleInstance::Claim() {
    if (Lock->tryLock(0))
        return true;
    // A folder that cannot hold the lock must not keep the program from running at all.
    if (Lock->error() != QLockFile::LockFailedError)
        return true;
    if (SendRaiseRequest())
        return false;
    // Nobody answers. A lock file that names no process (cut short by a crash while it was
    // written) is stale as well, and so is one that names this very process: process numbers
    // start afresh after a restart, and an ended instance's number may be this one's now. The
    // file of a live holder stays locked and is not removed.
    qint64 pid = 0;
    QString host;
    QString application;
    const bool named = Lock->getLockInfo(&pid, &host, &application);
    if ((!named || pid == QCoreApplication::applicationPid()) && Lock->removeStaleLockFile() &&
        Lock->tryLock(0))
        return true;
    return false;
}

bool RSingleInstance::SendRaiseRequest() const {
    // The first instance may be between taking the lock and listening: try again briefly.
    for (int attempt = 0; attempt < ConnectAttempts; ++attempt) {
        QLocalSocket socket;
        socket.connectToServer(Server);
        if (socket.waitForConnected(SocketTimeout)) {
#ifdef Q_OS_WIN
            // Windows lets a program come to the front only when the program in front allows
            // it: this one, just started by the user, hands its turn to the first instance.
            ::AllowSetForegroundWindow(ASFW_ANY);
#endif
            socket.write(RaiseMessage);
            socket.waitForBytesWritten(SocketTimeout);
            socket.disconnectFromServer();
            if (socket.state() != QLocalSocket::UnconnectedState)
                socket.waitForDisconnected(SocketTimeout);
            return true;
        }
        QThread::msleep(ConnectRetryDelay);
    }
    return false;
}

void RSingleInstance::Listen() {
    Listener = new QLocalServer(this);
    Listener->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left behind by a crashed instance would keep the name taken.
    QLocalServer::removeServer(Server);
    if (Listener->listen(Server))
        connect(Listener, &QLocalServer::newConnection, this, &RSingleInstance::AcceptConnections);
}

void RSingleInstance::AcceptConnections() {
    while (QLocalSocket* socket = Listener->nextPendingConnection()) {
        auto readRequest = [this, socket] {
            while (socket->canReadLine()) {
                if (socket->readLine() == RaiseMessage)
                    emit RaiseRequested();
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readRequest);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readRequest();
    }
}

void RSingleInstance::RaiseOnRequest(QWidget* window) {
    connect(this, &RSingleInstance::RaiseRequested, window, [window] { BringToFront(window); });
}

void RSingleInstance::BringToFront(QWidget* window) {
    window->showNormal();
    window->raise();
    window->activateWindow();
}
