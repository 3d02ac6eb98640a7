// SPDX-License-Identifier: MIT

// The score file's store seen through the C library: what the folder holds
// between the steps of a save, and a system without the CP932 converter.

#include "scores/file_score_store.h"
#include "scores/score_file_format.h"
#include "tests/scores/libc_hooks.h"
#include "tests/scores/score_folder_test.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace zzp {
namespace {

namespace fs = std::filesystem;

const ScoreData kScores{{{{900, "髙橋"}, {500, "ｱｲ～"}, {20, "Bob"}, {-3, ""}}}, 1};

class HookedTest : public ScoreFolderTest {
protected:
    void TearDown() override {
        hooks::beforeFileStep = nullptr;
        hooks::failIconvOpen = false;
        hooks::failFileSteps = 0;
        ScoreFolderTest::TearDown();
    }
};

class SaveStepsTest : public HookedTest, public testing::WithParamInterface<std::string> {};

// A crash may come between any two steps of a save; at each of them the
// score file's name must hold the old file or the new one, whole.
TEST_P(SaveStepsTest, TheScoreFileIsNeverMissingOrPartial) {
    write(file_, GetParam());
    FileScoreStore store(file_);
    store.load();
    std::vector<std::string> seen;
    hooks::beforeFileStep = [&] { seen.push_back(fs::exists(file_) ? read(file_) : "(no zpom.ini)"); };
    ASSERT_TRUE(store.save(kScores));
    hooks::beforeFileStep = nullptr;
    ASSERT_FALSE(seen.empty()) << "the save took no step through the stand-ins";
    seen.push_back(read(file_));
    const std::set<std::string> whole{GetParam(), formatScoreLine(kScores)};
    for (const std::string& contents : seen) {
        EXPECT_TRUE(whole.contains(contents)) << testing::PrintToString(contents);
    }
}

INSTANTIATE_TEST_SUITE_P(OldFiles, SaveStepsTest, testing::Values("damaged", formatScoreLine(ScoreData{})));

class FailedStepTest : public HookedTest {};

// A damaged file that cannot be kept is not replaced, and nothing is left
// of the save.
TEST_F(FailedStepTest, ABackupThatFailsLeavesTheDamagedFileAndReportsFailure) {
    write(file_, "damaged");
    FileScoreStore store(file_);
    store.load();
    hooks::failFileSteps = EIO;
    EXPECT_FALSE(store.save(kScores));
    hooks::failFileSteps = 0;
    EXPECT_EQ(read(file_), "damaged");
    EXPECT_EQ(folderContents(), std::set<std::string>{"zpom.ini"});
    ASSERT_TRUE(store.save(kScores)) << "the next save keeps it";
    EXPECT_EQ(read(folder_ / "zpom.ini.bak"), "damaged");
}

class NoConverterTest : public HookedTest {};

// A good file of Japanese names is not damaged because the system cannot
// read it: it stays as it is, with no backup, and the reason is told once.
TEST_F(NoConverterTest, AFileOfJapaneseNamesIsLeftAloneAndTheReasonToldOnce) {
    const std::string japanese = formatScoreLine(kScores);
    write(file_, japanese);
    hooks::failIconvOpen = true;
    FileScoreStore store(file_);
    EXPECT_EQ(store.load(), ScoreData{});
    EXPECT_FALSE(store.save(ScoreData{})) << "saving would lose the names";
    EXPECT_EQ(FileScoreStore(file_).load(), ScoreData{});
    EXPECT_EQ(read(file_), japanese);
    EXPECT_EQ(folderContents(), std::set<std::string>{"zpom.ini"});
    EXPECT_EQ(warningLines(), 1);
    EXPECT_NE(warnings().find("iconv_open"), std::string::npos) << warnings();

    // ASCII needs no converter: such a file reads and saves as ever.
    const ScoreData ascii{{{{7, "Ann"}, {}, {}, {}}}, 0};
    write(file_, formatScoreLine(ascii));
    EXPECT_EQ(store.load(), ascii);
    EXPECT_TRUE(store.save(ScoreData{}));
    EXPECT_EQ(warningLines(), 1);

    hooks::failIconvOpen = false;
    EXPECT_EQ(store.load(), ScoreData{});
}

}  // namespace
}  // namespace zzp
