// SPDX-License-Identifier: MIT

// The game must go on as if nothing happened when there is no sound to be
// had: no cue may hold it longer than a bounded pause.
#include "ui/sound/cue_player.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "tests/sound/kit/scoped_environment.h"
#include "tests/sound/kit/stderr_capture.h"
#include "tests/sound/kit/stepping_clock.h"
#include "tests/sound/kit/temp_folder.h"

namespace zzp {
namespace {

const std::filesystem::path kAssets{ZZP_ASSETS_DIR};
const testkit::ScopedEnvironment::Values kNoServer{{"PULSE_SERVER", "unix:/nonexistent/zzp-test"}};

struct Call {
    const char* file;
    bool wait;
};

// What the game plays in one session, in the order it does.
constexpr Call kSession[] = {
    {"pon.wav", false}, {"pon.wav", false}, {"pon.wav", true}, {"ok.wav", true},
    {"pon.wav", false}, {"miss.wav", true}, {"ok.wav", true},
};

void playSession(CuePlayer& player) {
    for (const auto& call : kSession) {
        player.play(call.file, call.wait);
    }
}

TEST(CuePlayerWithoutServer, EveryCueReturnsAndOneLineTellsWhy) {
    const testkit::ScopedEnvironment env(kNoServer);
    const testkit::StderrCapture stderrText;
    {
        CuePlayer player(kAssets);
        playSession(player);
    }
    EXPECT_LE(stderrText.lineCount(), 1U) << stderrText.text();
}

TEST(CuePlayerWithoutServer, UnplayableFilesAreToldOnceEach) {
    const testkit::ScopedEnvironment env(kNoServer);
    const testkit::TempFolder folder("zzp-sound");
    std::ofstream(folder.path() / "garbage.wav") << "RIFF this is no wave file at all";
    std::filesystem::copy_file(kAssets / "ok.wav", folder.path() / "ok.wav");
    std::filesystem::resize_file(folder.path() / "ok.wav", 40);
    const testkit::StderrCapture stderrText;
    {
        CuePlayer player(folder.path());
        for (const char* file : {"missing.wav", "garbage.wav", "ok.wav"}) {
            player.play(file, true);
            player.play(file, false);
        }
    }
    for (const char* file : {"missing.wav", "garbage.wav", "ok.wav"}) {
        EXPECT_EQ(stderrText.linesMentioning(file), 1U) << stderrText.text();
    }
}

// A socket that takes connections into its backlog and never answers: the
// sound server as it looks when it hangs. Connecting to it blocks for 30 s.
class DeafServer {
public:
    explicit DeafServer(const std::filesystem::path& path) : fd_(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(fd_, 16) != 0) {
            throw std::runtime_error("cannot listen on " + path.string());
        }
    }
    ~DeafServer() { close(fd_); }
    DeafServer(const DeafServer&) = delete;
    DeafServer& operator=(const DeafServer&) = delete;

private:
    int fd_ = -1;
};

// The whole session costs the game one wait for the connection, timed on a
// stepping clock, and the sound thread still ends when asked to: it never
// sits in a call to the server.
TEST(CuePlayerWithHungServer, CuesAndShutdownDoNotWaitForIt) {
    const testkit::TempFolder folder("zzp-sound");
    const DeafServer server(folder.path() / "native");
    const testkit::ScopedEnvironment env(
        testkit::ScopedEnvironment::Values{{"PULSE_SERVER", "unix:" + (folder.path() / "native").string()}});
    testkit::SteppingClock clock;
    const testkit::StderrCapture stderrText;
    {
        CuePlayer player(kAssets, clock);
        playSession(player);
        EXPECT_EQ(clock.waited(), std::chrono::milliseconds{250});
    }
    EXPECT_EQ(stderrText.linesMentioning("not waiting"), 0U) << stderrText.text();
}

}  // namespace
}  // namespace zzp
