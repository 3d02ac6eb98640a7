// SPDX-License-Identifier: MIT

#include "ui/session/single_instance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <utility>

namespace zzp {
namespace {

// Off unless asked for (QT_LOGGING_RULES="zingzingpom.instance.debug=true"),
// so a test can wait for each step instead of guessing how long it takes.
Q_LOGGING_CATEGORY(instanceLog, "zingzingpom.instance", QtInfoMsg)

constexpr const char* kServerName = "zingzingpom.socket";
// A later copy asks the running one to come to the front with this word,
// followed by a tab and its launcher's token (LaunchToken::line()) when it
// was given one, and a line end.
constexpr std::string_view kRequest = "front";
constexpr char kTokenSeparator = '\t';
constexpr char kReply[] = "done\n";
// Anything longer without a line end is not a copy of the game asking.
constexpr qint64 kLongestRequest = 512;
// How long a later copy gives the running one: time for it to finish
// starting, or to end a cue it is waiting for.
constexpr int kAnswerWaitMs = 5000;
// How long a later copy waits before it looks at the lock again.
constexpr int kLockWaitMs = 100;
// A later copy sends its request as it connects; one that has said nothing
// for this long, or that many later, is no copy of the game and is hung up
// on, so silent connections cannot use up the game's file handles.
constexpr int kRequestWaitMs = 1000;
constexpr std::size_t kMostWaiting = 8;

// The address of the socket `name` in `folder`; through the open folder
// (`folderFd`) when the whole path is too long for a socket address.
std::string serverAddress(const std::filesystem::path& folder, int folderFd, const char* name) {
    const std::string path = (folder / name).native();
    if (path.size() < sizeof(sockaddr_un::sun_path)) return path;
    return "/proc/self/fd/" + std::to_string(folderFd) + '/' + name;
}

// False when `path` is too long even so.
bool socketAddress(const std::string& path, sockaddr_un& address) {
    address = {};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    return true;
}

// Who listens on a socket is told by the kernel, not by what it says.
bool isOwnPeer(int socket) {
    ucred peer = {};
    socklen_t size = sizeof peer;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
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

SingleInstance::SingleInstance(const std::filesystem::path& folder, LaunchToken launch)
    : folder_(folder), launch_(std::move(launch)) {}

// The socket goes with the copy that made it, before the lock is let go. The
// lock file stays: a copy may have it open already, and one that removed it
// would let that copy and a later one each lock a file of their own.
SingleInstance::~SingleInstance() {
    for (QSocketNotifier* peer : waiting_) {
        const int socket = int(peer->socket());
        delete peer;
        ::close(socket);
    }
    if (listening_ >= 0) {
        ::close(listening_);
        ::unlinkat(folderFd_, kServerName, 0);
    }
    lock_.reset();
    if (folderFd_ >= 0) ::close(folderFd_);
}

SingleInstance::Claim SingleInstance::claim() {
    const QDeadlineTimer deadline(kAnswerWaitMs);
    const std::string folderProblem = openFolder();
    LockFile::State state = folderProblem.empty() ? lock_->take() : LockFile::State::Unusable;
    // A copy may hold the lock and not listen yet, or end meanwhile; each
    // round tries the lock again, which is free once its holder has died.
    for (; state == LockFile::State::HeldElsewhere; state = lock_->take()) {
        if (askRunningCopy(deadline) == Asked::Answered) return Claim::Later;
        if (deadline.hasExpired()) {
            qWarning("zingzingpom: another copy of the game holds %s but does not answer",
                     (folder_ / LockFile::kName).c_str());
            return Claim::NoAnswer;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(kLockWaitMs, deadline.remainingTime())));
    }
    if (state == LockFile::State::Held) return claimHeld(deadline);
    qWarning("zingzingpom: the lock %s %s; playing without saving the scores", (folder_ / LockFile::kName).c_str(),
             folderProblem.empty() ? lock_->problem().c_str() : folderProblem.c_str());
    return Claim::Unguarded;
}

// A copy of the player's that listens though this one holds the lock had
// its lock file renamed away from under it: it still plays on the table.
SingleInstance::Claim SingleInstance::claimHeld(const QDeadlineTimer& deadline) {
    switch (askRunningCopy(deadline)) {
        case Asked::Answered:
            return Claim::Later;
        case Asked::Silent:
            qWarning("zingzingpom: another copy of the game listens on %s but does not answer",
                     (folder_ / kServerName).c_str());
            return Claim::NoAnswer;
        case Asked::NoCopy:
            break;
    }
    listen();
    return Claim::First;
}

// The folder, open, for the lock file and the socket. Gives what went
// wrong, or nothing.
std::string SingleInstance::openFolder() {
    folderFd_ = ::open(folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folderFd_ < 0) return std::string("is in a folder that cannot be opened (") + std::strerror(errno) + ')';
    serverAddress_ = serverAddress(folder_, folderFd_, kServerName);
    lock_.emplace(folderFd_);
    return {};
}

// An answer counts only from a copy of the player's; one that is no copy of
// the game, or another user's, is as none.
SingleInstance::Asked SingleInstance::askRunningCopy(const QDeadlineTimer& deadline) const {
    sockaddr_un address;
    if (!socketAddress(serverAddress_, address)) return Asked::NoCopy;
    const int socket = localSocket();
    if (socket < 0) return Asked::NoCopy;
    // A full backlog refuses at once; the next round asks again.
    const std::string request = std::string(kRequest) + kTokenSeparator + launch_.line() + '\n';
    Asked asked = Asked::NoCopy;
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 && isOwnPeer(socket)) {
        asked =
            sendAll(socket, request.c_str()) && readLine(socket, deadline) == kReply ? Asked::Answered : Asked::Silent;
    }
    ::close(socket);
    return asked;
}

void SingleInstance::listen() {
    // A socket left by a copy that was killed would refuse the name; anything
    // else of that name is not the game's to remove.
    struct stat left = {};
    if (::fstatat(folderFd_, kServerName, &left, AT_SYMLINK_NOFOLLOW) == 0 && S_ISSOCK(left.st_mode)) {
        ::unlinkat(folderFd_, kServerName, 0);
    }
    sockaddr_un address;
    errno = ENAMETOOLONG;
    const int socket = socketAddress(serverAddress_, address) ? localSocket() : -1;
    // Only the user may connect; no one can before `listen`.
    if (socket < 0 || ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::fchmodat(folderFd_, kServerName, S_IRWXU, 0) != 0 || ::listen(socket, SOMAXCONN) != 0) {
        const int why = errno;
        qWarning("zingzingpom: cannot listen on %s (%s); a second copy of the game will not find this one",
                 (folder_ / kServerName).c_str(), std::strerror(why));
        if (socket >= 0) ::close(socket);
        return;
    }
    listening_ = socket;
    connect(new QSocketNotifier(socket, QSocketNotifier::Read, this), &QSocketNotifier::activated, this,
            &SingleInstance::acceptLaterCopies);
    qCDebug(instanceLog, "listening on %s", serverAddress_.c_str());
}

void SingleInstance::acceptLaterCopies() {
    for (int peer; (peer = ::accept4(listening_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0;) {
        // A later copy sends its request as it connects, so it is mostly here already.
        QByteArray request;
        if (hear(peer, request)) {
            waitForRequest(peer, request);
        } else {
            ::close(peer);
        }
    }
}

void SingleInstance::waitForRequest(int peer, QByteArray request) {
    if (waiting_.size() == kMostWaiting) hangUp(waiting_.front());
    auto* notifier = new QSocketNotifier(peer, QSocketNotifier::Read, this);
    waiting_.push_back(notifier);
    connect(notifier, &QSocketNotifier::activated, this, [this, notifier, request]() mutable {
        if (!hear(int(notifier->socket()), request)) hangUp(notifier);
    });
    QTimer::singleShot(kRequestWaitMs, notifier, [this, notifier] { hangUp(notifier); });
}

// Once only for each peer: the notifier lives on until the event loop comes
// back, and its deadline with it.
void SingleInstance::hangUp(QSocketNotifier* peer) {
    const auto found = std::find(waiting_.begin(), waiting_.end(), peer);
    if (found == waiting_.end()) return;
    waiting_.erase(found);
    peer->setEnabled(false);
    ::close(int(peer->socket()));
    peer->deleteLater();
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
    const QByteArray line = request.left(end);
    if (line == kRequest.data() || line.startsWith(QByteArray(kRequest.data()) + kTokenSeparator)) {
        const QByteArray token = line.mid(qsizetype(kRequest.size()) + 1);
        emit laterCopyStarted(LaunchToken::fromLine(std::string_view(token.constData(), size_t(token.size()))));
        qCDebug(instanceLog, "a later copy was started; this one came to the front");
        sendAll(socket, kReply);
    }
    return false;
}

}  // namespace zzp
