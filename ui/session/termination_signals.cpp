// SPDX-License-Identifier: MIT

#include "ui/session/termination_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace zzp {
namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

// The handler may only write to a pipe; the rest happens in the event loop.
std::array<int, 2> caughtPipe{-1, -1};

extern "C" void noteSignal(int number) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(number);
    [[maybe_unused]] const ssize_t written = ::write(caughtPipe[1], &byte, 1);
    errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals() {
    if (::pipe2(caughtPipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning("zingzingpom: cannot watch for SIGTERM: %s", std::strerror(errno));
        return;
    }
    notifier_ = new QSocketNotifier(caughtPipe[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::readCaught);
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        ::sigaction(kSignals[i], nullptr, &previous_[i]);
        // Started to ignore it (nohup), the program goes on ignoring it.
        if (previous_[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    if (notifier_ == nullptr) return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) ::sigaction(kSignals[i], &previous_[i], nullptr);
    for (int& fd : caughtPipe) {
        ::close(fd);
        fd = -1;
    }
}

void TerminationSignals::readCaught() {
    unsigned char byte = 0;
    while (::read(caughtPipe[0], &byte, 1) == 1) {
        if (caught_ == 0) caught_ = byte;
    }
    emit arrived();
}

void TerminationSignals::endAsCaught() {
    if (caught_ == 0) return;
    std::signal(caught_, SIG_DFL);
    std::raise(caught_);
}

}  // namespace zzp
