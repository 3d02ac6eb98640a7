// SPDX-License-Identifier: MIT

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "tests/replay/read_score_file.h"
#include "ui/recording/recording_file.h"

namespace zzp::test {
namespace {

class RecordingFileTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        folder = std::filesystem::temp_directory_path() / ("zzp-recording-test-" + std::to_string(seed()));
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::vector<std::string> runs() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path folder;
};

// The game's own runs by their time of writing, which a clock put back or a
// change of zone leaves out of step with their names.
TEST_F(RecordingFileTest, ANewRunKeepsTheLastFourOfTheGamesOwnRunsThatHoldARunByTheirTimeOfWriting) {
    const std::filesystem::path real = folder.parent_path() / (folder.filename().string() + "-real");
    std::filesystem::create_directories(real);
    std::filesystem::create_symlink(real, folder);
    const auto now = std::filesystem::file_time_type::clock::now();
    // Named in the order opposite to their writing: the first written last.
    const char* const runsByWriting[] = {"run-20261231-235959-9.script", "run-20261231-120000-8.script",
                                         "run-20260101-000000-7.script", "run-20250101-000000-6.script",
                                         "run-20240101-000000-5.script", "run-20230101-000000-4.script"};
    for (int i = 0; i < 6; ++i) {
        std::ofstream(real / runsByWriting[i]) << "start\n";
        std::filesystem::last_write_time(real / runsByWriting[i], now - std::chrono::hours(10 - i));
    }
    // Killed before it wrote anything, and the newest: no run to keep.
    std::ofstream(real / "run-20200101-000000-3.script").flush();
    // The player's own, whatever their names end in.
    std::ofstream(real / "notes.script") << "mine\n";
    std::ofstream(real / "run-1.script") << "mine\n";
    std::ofstream(real / "run-20200101-000000-1x.script") << "mine\n";
    std::filesystem::create_directory(real / "run-20200101-000000-2.script");
    std::ofstream(folder.parent_path() / (folder.filename().string() + "-target")) << "mine\n";
    std::filesystem::create_symlink(folder.parent_path() / (folder.filename().string() + "-target"),
                                    real / "run-20200101-000000-4.script");
    std::filesystem::path written;
    {
        RecordingFile file(folder, "run-20190101-000000-1");
        file.append("start\n", 1);
        file.append("dump\n", 1);
        written = file.path();
    }
    EXPECT_EQ(runs(),
              (std::vector<std::string>{
                  "notes.script", "run-1.script", "run-20190101-000000-1.script", "run-20200101-000000-1x.script",
                  "run-20200101-000000-2.script", "run-20200101-000000-4.script", "run-20230101-000000-4.script",
                  "run-20240101-000000-5.script", "run-20250101-000000-6.script", "run-20260101-000000-7.script"}));
    EXPECT_EQ(readScoreFile(written), "start\ndump\n");
    EXPECT_EQ(readScoreFile(real / "run-20200101-000000-4.script"), "mine\n");
    std::filesystem::remove_all(real);
    std::filesystem::remove(folder.parent_path() / (folder.filename().string() + "-target"));
}

// Runs written while the clock was ahead, the clock set right since: the run
// the player made last is kept, and the runs from the future go first.
TEST_F(RecordingFileTest, RunsWrittenInTheFutureGoBeforeTheRunJustPlayed) {
    std::filesystem::create_directories(folder);
    const auto now = std::filesystem::file_time_type::clock::now();
    const std::string played = "run-20260101-000000-5.script";
    std::ofstream(folder / played) << "start\n";
    std::filesystem::last_write_time(folder / played, now - std::chrono::minutes(1));
    for (int i = 1; i <= 4; ++i) {
        const std::string ahead = "run-20270101-00000" + std::to_string(i) + "-" + std::to_string(i) + ".script";
        std::ofstream(folder / ahead) << "start\n";
        std::filesystem::last_write_time(folder / ahead, now + std::chrono::hours(24 * i));
    }
    { RecordingFile file(folder, "run-20260101-000100-6"); }
    EXPECT_EQ(runs(), (std::vector<std::string>{played, "run-20260101-000100-6.script", "run-20270101-000002-2.script",
                                                "run-20270101-000003-3.script", "run-20270101-000004-4.script"}));
}

// Whatever already has the new run's name stays as it is, and the game goes
// on unrecorded; a FIFO there must not keep the program from ending.
TEST_F(RecordingFileTest, ARecordingIsAlwaysANewFileNeverOneThatWasThere) {
    const std::filesystem::path target = folder / "target";
    const struct {
        const char* what;
        void (*make)(const std::filesystem::path& at, const std::filesystem::path& target);
    } cases[] = {
        {"a link to a file", [](const std::filesystem::path& at,
                                const std::filesystem::path& to) { std::filesystem::create_symlink(to, at); }},
        {"a dangling link",
         [](const std::filesystem::path& at, const std::filesystem::path& to) {
             std::filesystem::create_symlink(to.string() + "-none", at);
         }},
        {"a FIFO", [](const std::filesystem::path& at, const std::filesystem::path&) { ::mkfifo(at.c_str(), 0600); }},
        {"a file",
         [](const std::filesystem::path& at, const std::filesystem::path&) { std::ofstream(at) << "mine\n"; }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(target) << "mine\n";
        c.make(folder / "run-20200101-000000-1.script", target);
        testing::internal::CaptureStderr();
        {
            RecordingFile file(folder, "run-20200101-000000-1");
            file.append("start\n", 1);
        }
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find("cannot write the recording"), std::string::npos) << c.what;
        EXPECT_EQ(readScoreFile(target), "mine\n") << c.what;
        EXPECT_EQ(std::filesystem::exists(target.string() + "-none"), false) << c.what;
    }
}

TEST_F(RecordingFileTest, ARecordingHasThePermissionsTheUsersUmaskGives) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
        const mode_t before = ::umask(mask);
        std::filesystem::path written;
        {
            RecordingFile file(folder, RecordingFile::nameForNow() + std::to_string(mask));
            file.append("start\n", 1);
            written = file.path();
        }
        ::umask(before);
        struct stat info = {};
        ASSERT_EQ(::stat(written.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask) << std::oct << mask;
    }
}

TEST_F(RecordingFileTest, AFolderThatCannotBeMadeCostsOneLineOnStandardError) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "taken") << "a file where the folder would go\n";
    testing::internal::CaptureStderr();
    {
        RecordingFile file(folder / "taken" / "zingzingpom", "run-1");
        file.append("start\n", 1);
        file.append("dump\n", 1);
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("cannot write the recording"), std::string::npos) << printed;
}

TEST(RecordingFileName, OnlyTheNamesTheGameGivesAreTakenForItsRuns) {
    EXPECT_TRUE(RecordingFile::isRunFile(RecordingFile::nameForNow() + ".script"));
    for (const char* name : {"run-20200101-000000-1.script", "run-20261231-235959-4194304.script"}) {
        EXPECT_TRUE(RecordingFile::isRunFile(name)) << name;
    }
    for (const char* name : {"run-1.script", "run-20200101-000000-.script", "run-20200101-000000-1",
                             "run-2020010a-000000-1.script", "run-20200101_000000-1.script",
                             "run-20200101-000000-1.script~", "Run-20200101-000000-1.script", "notes.script"}) {
        EXPECT_FALSE(RecordingFile::isRunFile(name)) << name;
    }
}

}  // namespace
}  // namespace zzp::test
