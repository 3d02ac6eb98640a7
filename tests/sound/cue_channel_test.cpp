// SPDX-License-Identifier: MIT

#include "ui/sound/cue_channel.h"

#include <gtest/gtest.h>

#include "tests/sound/kit/stepping_clock.h"

#include <poll.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace zzp {
namespace {

using namespace std::chrono_literals;
using Link = CueChannel::Link;

// Long enough that a wait which is not ended by the worker's news makes the
// test run into its CTest time-out instead of passing.
constexpr auto kForever = std::chrono::hours{1};

std::shared_ptr<const WaveFile> noWave() { return nullptr; }

// The worker's main loop sleeps on the channel's descriptor: it must be
// readable exactly while something waits to be taken.
bool wakesWorker(const CueChannel& channel) {
    pollfd wanted{channel.wakeFd(), POLLIN, 0};
    return poll(&wanted, 1, 0) == 1;
}

TEST(CueChannel, OnlyTheNewestCueIsHandedOut) {
    CueChannel channel;
    EXPECT_FALSE(wakesWorker(channel));
    channel.post("miss.wav", noWave(), false);
    const auto newest = channel.post("ok.wav", noWave(), true);
    EXPECT_TRUE(wakesWorker(channel));
    const auto cue = channel.takeCue();
    ASSERT_TRUE(cue);
    EXPECT_EQ(cue->ticket, newest);
    EXPECT_EQ(cue->name, "ok.wav");
    EXPECT_TRUE(cue->wait);
    EXPECT_FALSE(wakesWorker(channel));
    EXPECT_FALSE(channel.takeCue());
}

TEST(CueChannel, StoppingEndsTheWorkerLoop) {
    CueChannel channel;
    channel.post("pon.wav", noWave(), false);
    channel.takeCue();
    channel.requestStop();
    EXPECT_TRUE(wakesWorker(channel));
    EXPECT_TRUE(channel.stopping());
    EXPECT_FALSE(channel.takeCue());
}

struct WorkerNews {
    const char* name;
    std::function<void(CueChannel&, std::uint64_t)> tell;
};

void PrintTo(const WorkerNews& news, std::ostream* out) { *out << news.name; }

class WaitingCue : public testing::TestWithParam<WorkerNews> {};

// Runs `news` on a stand-in worker thread while the game thread waits for
// `ticket`, and tells whether the wait lasted until the news came.
bool waitedForNews(CueChannel& channel, std::uint64_t ticket, const std::function<void()>& news) {
    std::atomic<bool> told = false;
    std::jthread worker([&] {
        told = true;
        news();
    });
    channel.awaitPlayed(ticket, kForever, kForever);
    return told;
}

// Each piece of news from the worker must end a waiting cue's wait, and
// nothing before it may.
TEST_P(WaitingCue, EndsOnWorkerNews) {
    CueChannel channel;
    const auto ticket = channel.post("ok.wav", noWave(), true);
    EXPECT_TRUE(waitedForNews(channel, ticket, [&] { GetParam().tell(channel, ticket); }));
}

INSTANTIATE_TEST_SUITE_P(
    News, WaitingCue,
    testing::Values(WorkerNews{"PlayedWhileConnecting", [](CueChannel& c, std::uint64_t t) { c.finish(t); }},
                    WorkerNews{"ServerUnavailable", [](CueChannel& c, std::uint64_t) { c.setLink(Link::Unavailable); }},
                    WorkerNews{"PlayedAfterConnecting",
                               [](CueChannel& c, std::uint64_t t) {
                                   c.setLink(Link::Ready);
                                   c.finish(t);
                               }},
                    WorkerNews{"ConnectionLostWhilePlaying",
                               [](CueChannel& c, std::uint64_t) {
                                   c.setLink(Link::Ready);
                                   c.setLink(Link::Unavailable);
                               }}),
    [](const auto& info) { return std::string(info.param.name); });

// On a stepping clock a wait that is not cut short lasts its whole bound.
TEST(CueChannel, AfterOneWaitRanOutLaterCuesDoNotWait) {
    testkit::SteppingClock clock;
    CueChannel channel(clock);
    channel.awaitPlayed(channel.post("ok.wav", noWave(), true), 250ms, kForever);
    EXPECT_EQ(clock.waited(), 250ms);
    channel.awaitPlayed(channel.post("ok.wav", noWave(), true), kForever, kForever);
    EXPECT_EQ(clock.waited(), 250ms);
}

// Once the server has started a cue, the game waits for its end no longer
// than the cue's length and the latency the server reported for it; an end
// that comes later than that is the server's late news, not a hung server,
// so the next cue is waited for just the same, and as long.
TEST(CueChannel, AStartedCueIsHeldForItsLengthAndTheReportedLatency) {
    testkit::SteppingClock clock;
    CueChannel channel(clock);
    channel.setLink(Link::Ready);
    const std::chrono::microseconds length = 100ms;
    std::chrono::microseconds before{0};
    for (const auto latency : {std::chrono::microseconds{23'456}, std::chrono::microseconds{1'980'000}}) {
        const auto ticket = channel.post("pon.wav", noWave(), true);
        channel.started(ticket, latency);
        channel.awaitPlayed(ticket, kForever, length);
        EXPECT_EQ(clock.waited() - before, length + latency);
        before = clock.waited();
    }
}

// A cue the server never starts costs the start's grace, and marks it stalled.
TEST(CueChannel, ACueNeverStartedCostsTheGraceOnly) {
    testkit::SteppingClock clock;
    CueChannel channel(clock);
    channel.setLink(Link::Ready);
    channel.awaitPlayed(channel.post("ok.wav", noWave(), true), 250ms, kForever);
    EXPECT_EQ(clock.waited(), 250ms);
    channel.awaitPlayed(channel.post("ok.wav", noWave(), true), 250ms, kForever);
    EXPECT_EQ(clock.waited(), 250ms);
}

TEST(CueChannel, WorkerProgressMakesCuesWaitAgain) {
    CueChannel channel;
    channel.setLink(Link::Ready);
    const auto stalled = channel.post("ok.wav", noWave(), true);
    channel.awaitPlayed(stalled, 0ms, kForever);
    channel.finish(stalled);
    const auto ticket = channel.post("ok.wav", noWave(), true);
    EXPECT_TRUE(waitedForNews(channel, ticket, [&] { channel.finish(ticket); }));
}

// A cue sent while the server is gone waits for the worker's new attempt.
TEST(CueChannel, UnavailableServerIsTriedAgainOnTheNextCue) {
    CueChannel channel;
    channel.setLink(Link::Unavailable);
    const auto ticket = channel.post("ok.wav", noWave(), true);
    EXPECT_TRUE(waitedForNews(channel, ticket, [&] {
        channel.takeCue();
        channel.setLink(Link::Ready);
        channel.finish(ticket);
    }));
}

}  // namespace
}  // namespace zzp
