// SPDX-License-Identifier: MIT

// Plays through a private PulseAudio server and listens to its sink.
#include "ui/sound/cue_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "tests/sound/kit/loudness.h"
#include "tests/sound/kit/monitor_recorder.h"
#include "tests/sound/kit/private_pulse_server.h"
#include "tests/sound/kit/scoped_environment.h"
#include "tests/sound/kit/stepping_clock.h"
#include "ui/sound/wave_file.h"

namespace zzp {
namespace {

using namespace std::chrono_literals;
using testkit::audibleCount;

const std::filesystem::path kAssets{ZZP_ASSETS_DIR};
constexpr std::uint32_t kRate = 22050;
// Recording kept after the last cue returned, for what is still on its way
// from the sink to the recorder.
constexpr std::size_t kTail = kRate * 4 / 10;

std::size_t audibleInFile(const std::string& file) {
    const auto wave = WaveFile::load(kAssets / file);
    return audibleCount(testkit::toSamples(wave.samples()), kRate);
}

class CuePlayerWithServer : public testing::Test {
protected:
    void SetUp() override {
        if (!testkit::PrivatePulseServer::installed()) {
            GTEST_SKIP() << "pulseaudio is not installed";
        }
        server_ = std::make_unique<testkit::PrivatePulseServer>();
        env_.emplace(server_->clientEnvironment());
        listen();
    }

    // (Re)starts the recording and returns once it runs.
    void listen() {
        recorder_.reset();
        recorder_ = std::make_unique<testkit::MonitorRecorder>(*server_, kRate);
        ASSERT_TRUE(recorder_->awaitMore(kRate / 10)) << "the monitor records nothing";
    }

    // The audible 10 ms windows recorded while `act` ran and shortly after.
    template <typename Act>
    std::size_t audibleDuring(Act act) {
        const auto from = recorder_->samples().size();
        act();
        EXPECT_TRUE(recorder_->awaitMore(kTail));
        const auto all = recorder_->samples();
        return audibleCount(std::span(all).subspan(from), kRate);
    }

    std::unique_ptr<testkit::PrivatePulseServer> server_;
    std::optional<testkit::ScopedEnvironment> env_;
    std::unique_ptr<testkit::MonitorRecorder> recorder_;
};

struct WholeCue {
    const char* name;
    const char* file;
    bool wait;
};

void PrintTo(const WholeCue& cue, std::ostream* out) { *out << cue.name; }

class CueIsHeardWhole : public CuePlayerWithServer, public testing::WithParamInterface<WholeCue> {};

TEST_P(CueIsHeardWhole, FromStartToEnd) {
    const std::string file = GetParam().file;
    const auto expected = audibleInFile(file);
    CuePlayer player(kAssets);
    const auto heard = audibleDuring([&] {
        player.play(file, GetParam().wait);
        if (!GetParam().wait) {
            recorder_->awaitMore(kRate);  // a cue not waited for plays on by itself
        }
    });
    EXPECT_GE(heard, expected * 9 / 10) << "of " << expected << " windows";
    EXPECT_LE(heard, expected + 2) << "of " << expected << " windows";
}

INSTANTIATE_TEST_SUITE_P(GameCues, CueIsHeardWhole,
                         testing::Values(WholeCue{"OkWaited", "ok.wav", true}, WholeCue{"MissWaited", "miss.wav", true},
                                         WholeCue{"PonWaited", "pon.wav", true},
                                         WholeCue{"OkNotWaited", "ok.wav", false},
                                         // as the game plays them: by their whole path
                                         WholeCue{"PonByPath", ZZP_ASSETS_DIR "/pon.wav", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// What was heard is `file` alone, whole: at most a few windows of a cut cue
// get through before it.
void expectOnlyWhole(std::size_t heard, const std::string& file) {
    EXPECT_LE(heard, audibleInFile(file) + 3) << file;
    EXPECT_GE(heard, audibleInFile(file) * 9 / 10) << file;
}

TEST_F(CuePlayerWithServer, NewCueCutsThePlayingOne) {
    CuePlayer player(kAssets);
    const auto heard = audibleDuring([&] {
        player.play("miss.wav", false);
        player.play("pon.wav", true);
    });
    // The long cue was cut before it could be heard; had its queued start not
    // been dropped, some 50 ms of it would get through.
    expectOnlyWhole(heard, "pon.wav");
}

TEST_F(CuePlayerWithServer, BouncesInARowLeaveOnlyTheLastToEnd) {
    CuePlayer player(kAssets);
    const auto heard = audibleDuring([&] {
        for (int bounce = 0; bounce < 5; ++bounce) {
            player.play("pon.wav", false);
        }
        player.play("ok.wav", true);
    });
    expectOnlyWhole(heard, "ok.wav");
}

// Each time the server goes away and comes back, the next cue finds it on a
// connection of its own, waited for or not; a cue the last server held in
// its cache is uploaded to the new one.
TEST_F(CuePlayerWithServer, PlaysAgainAfterEachRestartOfTheServer) {
    const WholeCue afterOutage[] = {
        {"first", "pon.wav", false}, {"second", "ok.wav", true}, {"third", "pon.wav", false}};
    CuePlayer player(kAssets);
    const auto play = [&](const WholeCue& cue) {
        return audibleDuring([&] {
            player.play(cue.file, cue.wait);
            if (!cue.wait) recorder_->awaitMore(kRate);
        });
    };
    ASSERT_GE(play({"before", "pon.wav", false}), audibleInFile("pon.wav") * 9 / 10);
    for (const WholeCue& cue : afterOutage) {
        SCOPED_TRACE(std::string("after the ") + cue.name + " outage");
        server_->restart();
        listen();
        EXPECT_GE(play(cue), audibleInFile(cue.file) * 9 / 10);
    }
}

// The first cue is heard in real time; once the server hangs, the stepping
// clock tells how long each call would have held the game.
TEST_F(CuePlayerWithServer, HungServerDoesNotHoldTheGame) {
    testkit::SteppingClock clock;
    clock.passThrough(true);
    CuePlayer player(kAssets, clock);
    player.play("pon.wav", true);
    server_->pause();
    clock.passThrough(false);
    const auto heldBy = [&](const char* file, bool wait) {
        const auto before = clock.waited();
        player.play(file, wait);
        return clock.waited() - before;
    };
    // The server is reached but never starts the cue: a short grace only.
    EXPECT_EQ(heldBy("ok.wav", true), 250ms);
    EXPECT_EQ(heldBy("pon.wav", false), 0us);
    EXPECT_EQ(heldBy("miss.wav", true), 0us);
    server_->resume();
}

// With nothing else playing, the null sink renders two seconds ahead at a
// time and confirms a sound's end only at its next render, and the server
// says so in the latency it reports for the sink. Every waited cue, the first
// and the later ones, ends on news within its length and that latency; none
// runs out into a guessed margin, and none is skipped for it. (That it ends
// before that next render, on the stream's own timing, is measured by the
// sound bench: a bound in wall time here would fail on a loaded machine.)
TEST(CuePlayerOnAnIdleSink, WaitedCuesEndOnTheServersNews) {
    if (!testkit::PrivatePulseServer::installed()) GTEST_SKIP() << "pulseaudio is not installed";
    const testkit::PrivatePulseServer server(testkit::PrivatePulseServer::Sink::Idle);
    const testkit::ScopedEnvironment env(server.clientEnvironment());
    testkit::SteppingClock clock;
    clock.passThrough(true);
    CuePlayer player(kAssets, clock);
    player.prepare("ok.wav");
    const auto length = WaveFile::load(kAssets / "ok.wav").duration();
    for (int cue = 0; cue < 3; ++cue) {
        const auto before = clock.waited();
        player.play("ok.wav", true);
        EXPECT_EQ(clock.timeouts(), 0) << "cue " << cue << " was given up on";
        // Held at least as long as the cue, so it was not skipped.
        EXPECT_GE(clock.waited() - before, length) << "cue " << cue;
    }
}

}  // namespace
}  // namespace zzp
