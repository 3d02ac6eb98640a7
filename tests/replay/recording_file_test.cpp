// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>

#include "tools/script/score_file_line.h"
#include "ui/recording_file.h"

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

TEST_F(RecordingFileTest, ANewRunKeepsTheLastFiveAndWritesWhatItIsHanded) {
    std::filesystem::create_directories(folder);
    for (const char* old : {"run-1.script", "run-2.script", "run-3.script", "run-4.script", "run-5.script"}) {
        std::ofstream(folder / old) << "start\n";
    }
    std::ofstream(folder / "notes.txt") << "kept\n";
    std::filesystem::path written;
    {
        RecordingFile file(folder, "run-6");
        file.append("start\n");
        file.append("dump\n");
        written = file.path();
    }
    EXPECT_EQ(runs(), (std::vector<std::string>{"notes.txt", "run-2.script", "run-3.script", "run-4.script",
                                                "run-5.script", "run-6.script"}));
    EXPECT_EQ(readScoreFile(written), "start\ndump\n");
}

TEST_F(RecordingFileTest, AFolderThatCannotBeMadeCostsOneLineOnStandardError) {
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "taken") << "a file where the folder would go\n";
    testing::internal::CaptureStderr();
    {
        RecordingFile file(folder / "taken" / "zingzingpom", "run-1");
        file.append("start\n");
        file.append("dump\n");
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("cannot write the recording"), std::string::npos) << printed;
}

TEST(RecordingFileName, RunsStartedLaterSortAfter) {
    const std::string name = RecordingFile::nameForNow();
    EXPECT_EQ(name.rfind("run-", 0), 0u);
    EXPECT_LT("run-20200101-000000", name);
}

}  // namespace
}  // namespace zzp::test
