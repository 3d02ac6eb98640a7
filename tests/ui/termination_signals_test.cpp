// SPDX-License-Identifier: MIT

#include "ui/session/termination_signals.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <array>
#include <string>

namespace zzp::test {
namespace {

constexpr std::array kSignals{SIGTERM, SIGINT, SIGHUP};

using Handler = void (*)(int);

Handler handlerOf(int number) {
    struct sigaction now = {};
    ::sigaction(number, nullptr, &now);
    return now.sa_handler;
}

void setHandler(int number, Handler handler) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(number, &action, nullptr);
}

// A game started under nohup, or by anything else that ignores one of the
// signals, goes on ignoring it and so outlives its terminal; the others end
// it through its exit sequence, and all are as they were once it is done.
TEST(TerminationSignals, ASignalIgnoredAtTheStartStaysIgnored) {
    for (const int ignored : kSignals) {
        SCOPED_TRACE(std::string("started with ") + sigabbrev_np(ignored) + " ignored");
        for (const int number : kSignals) setHandler(number, number == ignored ? SIG_IGN : SIG_DFL);
        {
            TerminationSignals watched;
            for (const int number : kSignals) {
                SCOPED_TRACE(sigabbrev_np(number));
                if (number == ignored) {
                    EXPECT_EQ(handlerOf(number), SIG_IGN);
                } else {
                    EXPECT_NE(handlerOf(number), SIG_DFL);
                    EXPECT_NE(handlerOf(number), SIG_IGN);
                }
            }
        }
        for (const int number : kSignals) {
            EXPECT_EQ(handlerOf(number), number == ignored ? SIG_IGN : SIG_DFL) << sigabbrev_np(number);
        }
    }
    for (const int number : kSignals) setHandler(number, SIG_DFL);
}

}  // namespace
}  // namespace zzp::test
