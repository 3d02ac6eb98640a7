// SPDX-License-Identifier: MIT

#include "tests/sound/kit/private_pulse_server.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

namespace zzp::testkit {
namespace {

// Generous: the server is up in a few tens of milliseconds.
constexpr int kReadyTimeoutMs = 10'000;

// The server tells a socket named in NOTIFY_SOCKET when it has started up.
class NotifySocket {
public:
    explicit NotifySocket(const std::filesystem::path& path) : fd_(socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const auto text = path.string();
        if (fd_ < 0 || text.size() >= sizeof(address.sun_path)) {
            throw std::runtime_error("cannot make the notification socket " + text);
        }
        std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
        std::filesystem::remove(path);
        if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
            throw std::system_error(errno, std::generic_category(), "bind " + text);
        }
    }
    ~NotifySocket() { close(fd_); }
    NotifySocket(const NotifySocket&) = delete;
    NotifySocket& operator=(const NotifySocket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_ = -1;
};

}  // namespace

bool PrivatePulseServer::installed() { return inPath("pulseaudio"); }

PrivatePulseServer::PrivatePulseServer(Sink sink) : sink_(sink), folder_("zzp-pulse") {
    std::filesystem::create_directories(folder() / "run");
    std::filesystem::create_directories(folder() / "home");
    std::filesystem::permissions(folder() / "run", std::filesystem::perms::owner_all);
    try {
        start();
    } catch (...) {
        stop();
        throw;
    }
}

// The folder goes after the programs that use it.
PrivatePulseServer::~PrivatePulseServer() { stop(); }

std::string PrivatePulseServer::address() const { return "unix:" + (folder() / "run" / "pulse" / "native").string(); }

ChildProcess::Environment PrivatePulseServer::clientEnvironment() const {
    return {{"PULSE_SERVER", address()},
            {"HOME", (folder() / "home").string()},
            {"XDG_RUNTIME_DIR", (folder() / "run").string()}};
}

void PrivatePulseServer::pause() const { server_->signal(SIGSTOP); }

void PrivatePulseServer::resume() const { server_->signal(SIGCONT); }

void PrivatePulseServer::stop() {
    keepAwake_.reset();
    server_.reset();
}

void PrivatePulseServer::restart() {
    stop();
    start();
}

void PrivatePulseServer::start() {
    const NotifySocket notify(folder() / "notify");
    auto environment = clientEnvironment();
    environment.erase("PULSE_SERVER");
    environment["NOTIFY_SOCKET"] = (folder() / "notify").string();
    // Running as root (as CI does) only earns a warning; -n keeps the
    // machine's own configuration out, and anonymous access spares the
    // clients the cookie.
    server_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--log-target=stderr",
                                 "-L", std::string("module-null-sink sink_name=") + kSink, "-L",
                                 "module-native-protocol-unix auth-anonymous=1"},
        environment, folder() / "server.log", ChildProcess::Output::Discard);
    awaitReady(notify.fd());
    if (sink_ == Sink::Idle) return;
    keepAwake_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"pacat", "--raw", "--latency-msec=20", std::string("--device=") + kSink, "/dev/zero"},
        clientEnvironment(), folder() / "keep-awake.log", ChildProcess::Output::Discard);
}

void PrivatePulseServer::awaitReady(int notifySocket) const {
    pollfd wanted{notifySocket, POLLIN, 0};
    while (poll(&wanted, 1, kReadyTimeoutMs) == 1) {
        char message[512] = {};
        const auto got = recv(notifySocket, message, sizeof(message) - 1, 0);
        if (got > 0 && std::string_view(message).find("READY=1") != std::string_view::npos) {
            return;
        }
    }
    throw std::runtime_error("private pulseaudio did not start up:\n" + log());
}

std::string PrivatePulseServer::log() const {
    std::ifstream in(folder() / "server.log");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace zzp::testkit
