// SPDX-License-Identifier: MIT

// Measures how the cue player behaves against a real (private) PulseAudio
// server: how soon a cue is heard after play(), how exactly a waiting cue
// returns at its end, how long a waited cue holds the game on a sink nothing
// else plays on, and how long the calls take when there is no server.
// Arrival times include the recorder's own latency of about 10 ms.
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tests/sound/kit/loudness.h"
#include "tests/sound/kit/monitor_recorder.h"
#include "tests/sound/kit/private_pulse_server.h"
#include "tests/sound/kit/scoped_environment.h"
#include "ui/sound/cue_player.h"
#include "ui/sound/wave_file.h"

namespace {

using Clock = std::chrono::steady_clock;
using zzp::testkit::MonitorRecorder;

constexpr std::uint32_t kRate = 22050;
constexpr std::size_t kWindow = kRate / 100;
constexpr int kRounds = 8;
constexpr const char* kCues[] = {"pon.wav", "ok.wav", "miss.wav"};

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// When the recorder received the sample at `index`.
Clock::time_point arrivalOf(const std::vector<MonitorRecorder::Arrival>& arrivals, std::size_t index) {
    const auto hit = std::ranges::find_if(arrivals, [&](const auto& a) { return a.samples > index; });
    return hit == arrivals.end() ? Clock::time_point{} : hit->at;
}

struct Round {
    double startMs = 0;   // play() called -> first audible sample recorded
    double returnMs = 0;  // play() returned - last audible sample recorded (negative: early)
    double callMs = 0;    // how long play() blocked
};

std::optional<Round> measure(zzp::CuePlayer& player, MonitorRecorder& recorder, const std::string& file) {
    const auto from = recorder.samples().size();
    const auto asked = Clock::now();
    player.play(file, true);
    const auto returned = Clock::now();
    recorder.awaitMore(kRate / 2);
    const auto samples = recorder.samples();
    const auto windows = zzp::testkit::audibleWindows(std::span(samples).subspan(from), kRate);
    const auto first = std::ranges::find(windows, true);
    if (first == windows.end()) {
        return std::nullopt;
    }
    const auto last =
        windows.size() - 1 -
        static_cast<std::size_t>(std::ranges::find(windows.rbegin(), windows.rend(), true) - windows.rbegin());
    const auto arrivals = recorder.arrivals();
    const auto firstAt = arrivalOf(arrivals, from + static_cast<std::size_t>(first - windows.begin()) * kWindow);
    const auto lastAt = arrivalOf(arrivals, from + (last + 1) * kWindow - 1);
    return Round{ms(firstAt - asked), ms(returned - lastAt), ms(returned - asked)};
}

void report(const char* what, std::vector<double> values) {
    std::ranges::sort(values);
    std::printf("  %-34s min %7.1f  median %7.1f  max %7.1f ms\n", what, values.front(), values[values.size() / 2],
                values.back());
}

void realServer(const std::filesystem::path& assets) {
    zzp::testkit::PrivatePulseServer server;
    const zzp::testkit::ScopedEnvironment env(server.clientEnvironment());
    MonitorRecorder recorder(server, kRate);
    recorder.awaitMore(kRate / 5);
    const auto made = Clock::now();
    zzp::CuePlayer player(assets);
    std::printf("private server: constructor took %.2f ms\n", ms(Clock::now() - made));
    for (const char* file : kCues) {
        const auto duration = zzp::WaveFile::load(assets / file).duration();
        std::vector<double> start, end, call;
        for (int round = 0; round < kRounds; ++round) {
            if (const auto r = measure(player, recorder, file)) {
                start.push_back(r->startMs);
                end.push_back(r->returnMs);
                call.push_back(r->callMs);
            }
        }
        std::printf(" %s (%.0f ms), %zu of %d rounds heard\n", file, ms(duration), start.size(), kRounds);
        if (!start.empty()) {
            report("play() -> first sound recorded", start);
            report("return - last sound recorded", end);
            report("play(wait) blocked", call);
        }
    }
}

// With nothing else playing (no recorder either), as on a desktop whose
// sink nothing else uses: how long each waited cue holds the game, the first
// one right after the player is made.
void idleSink(const std::filesystem::path& assets) {
    zzp::testkit::PrivatePulseServer server(zzp::testkit::PrivatePulseServer::Sink::Idle);
    const zzp::testkit::ScopedEnvironment env(server.clientEnvironment());
    zzp::CuePlayer player(assets);
    for (const char* file : kCues) player.prepare(file);
    for (const char* file : kCues) {
        std::vector<double> held;
        for (int round = 0; round < kRounds; ++round) {
            const auto asked = Clock::now();
            player.play(file, true);
            held.push_back(ms(Clock::now() - asked));
        }
        std::printf("idle sink: %s (%.0f ms, wait), the first %.1f ms\n", file,
                    ms(zzp::WaveFile::load(assets / file).duration()), held.front());
        report("play(wait) blocked", held);
    }
}

double timedSession(const std::filesystem::path& assets) {
    const auto began = Clock::now();
    {
        zzp::CuePlayer player(assets);
        player.play("ok.wav", true);
        player.play("pon.wav", false);
        player.play("miss.wav", true);
    }
    return ms(Clock::now() - began);
}

void noServer(const std::filesystem::path& assets) {
    const zzp::testkit::ScopedEnvironment env(
        zzp::testkit::ScopedEnvironment::Values{{"PULSE_SERVER", "unix:/nonexistent/zzp-bench"}});
    std::printf("no server: make, ok(wait), pon, miss(wait), destroy took %.2f ms\n", timedSession(assets));
}

void hungServer(const std::filesystem::path& assets) {
    const auto path = std::filesystem::temp_directory_path() / ("zzp-bench-deaf-" + std::to_string(getpid()));
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    if (fd < 0 || bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 || listen(fd, 4) != 0) {
        std::perror("deaf server");
        return;
    }
    {
        const zzp::testkit::ScopedEnvironment env(
            zzp::testkit::ScopedEnvironment::Values{{"PULSE_SERVER", "unix:" + path.string()}});
        std::printf("hung server: make, ok(wait), pon, miss(wait), destroy took %.2f ms\n", timedSession(assets));
    }
    close(fd);
    std::filesystem::remove(path);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path assets = argc > 1 ? argv[1] : ZZP_ASSETS_DIR;
    if (!zzp::testkit::PrivatePulseServer::installed()) {
        std::fprintf(stderr, "pulseaudio is not installed\n");
        return 1;
    }
    realServer(assets);
    idleSink(assets);
    noServer(assets);
    hungServer(assets);
    return 0;
}
