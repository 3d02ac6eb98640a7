// SPDX-License-Identifier: MIT

#include "ui/single_instance.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>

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

// The socket's address; false when its path is too long for one.
bool socketAddress(const QString& path, sockaddr_un& address) {
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.size() >= qsizetype(sizeof address.sun_path)) return false;
    std::memcpy(address.sun_path, name.constData(), std::size_t(name.size()));
    return true;
}

int localSocket() { return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0); }

// A peer that has gone must not end the game with SIGPIPE.
bool sendAll(int socket, const char* text) {
    const auto length = std::strlen(text);
    return ::send(socket, text, length, MSG_NOSIGNAL) == ssize_t(length);
}

// Whatever the peer sent up to and with its first line end, or all it sent
// before hanging up or the deadline.
QByteArray readLine(int socket, const QDeadlineTimer& deadline) {
    QByteArray line;
    while (!line.endsWith('\n') && line.size() <= kLongestRequest) {
        pollfd ready{socket, POLLIN, 0};
        if (::poll(&ready, 1, int(deadline.remainingTime())) <= 0) break;
        char c = 0;
        if (::read(socket, &c, 1) != 1) break;
        line.append(c);
    }
    return line;
}

}  // namespace

SingleInstance::SingleInstance(const QString& folder)
    : folder_(folder),
      serverPath_(QDir(folder).filePath(QLatin1String(kServerName))),
      lock_(QDir(folder).filePath(QLatin1String(kLockName))) {
    // The lock is held for the whole run: only its holder's death makes it stale.
    lock_.setStaleLockTime(0);
}

// The socket goes with the copy that made it, as the lock does.
SingleInstance::~SingleInstance() {
    if (listening_ < 0) return;
    ::close(listening_);
    ::unlink(QFile::encodeName(serverPath_).constData());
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
    sockaddr_un address;
    if (!socketAddress(serverPath_, address)) return false;
    const int socket = localSocket();
    if (socket < 0) return false;
    // A full backlog refuses at once; the next round asks again.
    const bool answered = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                          sendAll(socket, kRequest) && readLine(socket, deadline) == kReply;
    ::close(socket);
    return answered;
}

void SingleInstance::listen() {
    const QByteArray name = QFile::encodeName(serverPath_);
    // A socket left by a copy that crashed would refuse the name.
    ::unlink(name.constData());
    sockaddr_un address;
    errno = ENAMETOOLONG;
    const int socket = socketAddress(serverPath_, address) ? localSocket() : -1;
    if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(name.constData(), S_IRWXU) != 0 || ::listen(socket, SOMAXCONN) != 0) {
        const int why = errno;
        qWarning("zingzingpom: cannot listen on %s (%s); a second copy of the game will not find this one",
                 qPrintable(serverPath_), std::strerror(why));
        if (socket >= 0) ::close(socket);
        return;
    }
    listening_ = socket;
    connect(new QSocketNotifier(socket, QSocketNotifier::Read, this), &QSocketNotifier::activated, this,
            &SingleInstance::acceptLaterCopies);
    qCDebug(instanceLog, "listening on %s", qPrintable(serverPath_));
}

void SingleInstance::acceptLaterCopies() {
    for (int peer; (peer = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
        auto* notifier = new QSocketNotifier(peer, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, [this, notifier, request = QByteArray()]() mutable {
            if (hear(int(notifier->socket()), request)) return;
            notifier->setEnabled(false);
            ::close(int(notifier->socket()));
            notifier->deleteLater();
        });
    }
}

// Takes what has come of a later copy's request; true while the rest may
// still come, false once it has been answered or hung up on.
bool SingleInstance::hear(int socket, QByteArray& request) {
    char part[kLongestRequest + 1];
    const ssize_t got = ::read(socket, part, sizeof part);
    if (got < 0 && (errno == EAGAIN || errno == EINTR)) return true;
    if (got <= 0) return false;
    request.append(part, got);
    const qsizetype end = request.indexOf('\n');
    if (end < 0) return request.size() <= kLongestRequest;
    if (request.left(end + 1) == kRequest) {
        emit laterCopyStarted();
        qCDebug(instanceLog, "a later copy was started; this one came to the front");
        sendAll(socket, kReply);
    }
    return false;
}

}  // namespace zzp
