// SPDX-License-Identifier: MIT

#include "ui/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QLoggingCategory>

namespace zzp {
namespace {

// Off unless asked for (QT_LOGGING_RULES="zingzingpom.instance.debug=true"),
// so a test can wait for each step instead of guessing how long it takes.
Q_LOGGING_CATEGORY(instanceLog, "zingzingpom.instance", QtInfoMsg)

constexpr const char* kLockName = "zingzingpom.lock";
constexpr const char* kServerName = "zingzingpom.socket";
constexpr char kRequest[] = "front\n";
constexpr char kReply[] = "done\n";
// Anything longer without a line end is not a copy of the game asking.
constexpr qint64 kLongestRequest = 64;
// How long a later copy gives the running one: time for it to finish
// starting, or to end a cue it is waiting for.
constexpr int kAnswerWaitMs = 5000;
// How long each look at the lock waits before the running copy is asked again.
constexpr int kLockWaitMs = 100;

}  // namespace

SingleInstance::SingleInstance(const QString& folder)
    : folder_(folder),
      serverPath_(QDir(folder).filePath(QLatin1String(kServerName))),
      lock_(QDir(folder).filePath(QLatin1String(kLockName))) {
    // The lock is held for the whole run: only its holder's death makes it stale.
    lock_.setStaleLockTime(0);
}

SingleInstance::Claim SingleInstance::claim() {
    if (folder_.isEmpty()) {
        qWarning("zingzingpom: no runtime folder for the lock; not checking for another copy of the game");
        return Claim::First;
    }
    const QDeadlineTimer deadline(kAnswerWaitMs);
    // A copy may hold the lock and not listen yet, or end meanwhile; each
    // round looks at the lock again, which also takes over a dead copy's.
    for (int waitMs = 0;; waitMs = kLockWaitMs) {
        if (lock_.tryLock(waitMs)) {
            listen();
            return Claim::First;
        }
        if (lock_.error() != QLockFile::LockFailedError) {
            qWarning("zingzingpom: cannot take the lock %s; not checking for another copy of the game",
                     qPrintable(lock_.fileName()));
            return Claim::First;
        }
        if (askRunningCopy(int(deadline.remainingTime()))) return Claim::Later;
        if (deadline.hasExpired()) break;
    }
    qWarning("zingzingpom: another copy of the game holds %s but does not answer", qPrintable(lock_.fileName()));
    return Claim::NoAnswer;
}

bool SingleInstance::askRunningCopy(int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(serverPath_);
    if (!socket.waitForConnected(int(deadline.remainingTime()))) return false;
    socket.write(kRequest);
    if (!socket.waitForBytesWritten(int(deadline.remainingTime()))) return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(int(deadline.remainingTime()))) return false;
    }
    return socket.readLine() == kReply;
}

void SingleInstance::listen() {
    // A socket left by a copy that crashed would refuse the name.
    QLocalServer::removeServer(serverPath_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_.listen(serverPath_)) {
        qWarning("zingzingpom: cannot listen on %s (%s); a second copy of the game will not find this one",
                 qPrintable(serverPath_), qPrintable(server_.errorString()));
        return;
    }
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { answer(socket); });
        }
    });
    qCDebug(instanceLog, "listening on %s", qPrintable(serverPath_));
}

void SingleInstance::answer(QLocalSocket* socket) {
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kLongestRequest) socket->abort();
        return;
    }
    if (socket->readLine(kLongestRequest) == kRequest) {
        emit laterCopyStarted();
        qCDebug(instanceLog, "a later copy was started; this one came to the front");
        socket->write(kReply);
    }
    socket->disconnectFromServer();
}

}  // namespace zzp
