// SPDX-License-Identifier: MIT

// The score file's store seen through the C library: what the folder holds
// between the steps of a save, and a system without the CP932 converter.

#include "scores/file_score_store.h"
#include "scores/score_file_format.h"
#include "tests/scores/libc_hooks.h"
#include "tests/scores/score_folder_test.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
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
        hooks::refusal = {};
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

// The system refusing one call of a save: an interrupted write is written
// again and an existing temporary name skipped, so the save goes through;
// any other refusal leaves the old file whole, no temporary file behind, and
// the save reported as failed.
TEST_F(HookedTest, ARefusedCallOfASaveLeavesTheOldFileWhole) {
    const std::string old = formatScoreLine(ScoreData{});
    const struct {
        const char* call;
        int error;
        int skip;
        bool saved;
    } cases[] = {
        {"write", EINTR, 0, true}, {"write", EIO, 0, false},   {"fsync", EIO, 0, false},  {"close", EIO, 0, false},
        {"open", EEXIST, 0, true}, {"open", EACCES, 0, false}, {"rename", EIO, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " refused with " + std::strerror(c.error));
        write(file_, old);
        FileScoreStore store(file_);
        store.load();
        hooks::refusal = {c.call, c.error, c.skip};
        EXPECT_EQ(store.save(kScores), c.saved);
        EXPECT_TRUE(hooks::refusal.done) << "the save made no such call";
        hooks::refusal = {};
        EXPECT_EQ(read(file_), c.saved ? formatScoreLine(kScores) : old);
        EXPECT_EQ(folderContents(), std::set<std::string>{"zpom.ini"});
    }
}

// The system refusing one call of a load: an interrupted read is read again;
// a file that cannot be opened, looked at or read gives the empty table and
// is left as it is.
TEST_F(HookedTest, ARefusedCallOfALoadGivesTheEmptyTableAndLeavesTheFile) {
    const std::string line = formatScoreLine(kScores);
    const struct {
        const char* call;
        int error;
        bool read;
    } cases[] = {
        {"read", EINTR, true},
        {"read", EIO, false},
        {"fstat", EIO, false},
        {"open", EACCES, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " refused with " + std::strerror(c.error));
        write(file_, line);
        FileScoreStore store(file_);
        hooks::refusal = {c.call, c.error, 0};
        const ScoreData loaded = store.load();
        EXPECT_TRUE(hooks::refusal.done) << "the load made no such call";
        hooks::refusal = {};
        EXPECT_EQ(loaded.table, c.read ? kScores.table : ScoreData{}.table);
        EXPECT_EQ(read(file_), line);
    }
}

// A damaged file is kept under a backup name by a hard link; where the file
// system refuses links, by renaming it to that name.
TEST_F(HookedTest, WithoutHardLinksTheDamagedFileIsMovedToItsBackup) {
    write(file_, "damaged");
    FileScoreStore store(file_);
    store.load();
    hooks::refusal = {"link", EPERM, 0};
    ASSERT_TRUE(store.save(kScores));
    EXPECT_TRUE(hooks::refusal.done);
    EXPECT_EQ(read(folder_ / "zpom.ini.bak"), "damaged");
    EXPECT_EQ(read(file_), formatScoreLine(kScores));
}

// The temporary file is named after the program that writes it, so a later
// load can tell a killed save's leftovers from a save still going on.
TEST_F(HookedTest, TheTemporaryFileCarriesTheProcessNumber) {
    FileScoreStore store(file_);
    store.load();
    std::set<std::string> seen;
    hooks::beforeFileStep = [&] { seen = folderContents(); };
    ASSERT_TRUE(store.save(kScores));
    hooks::beforeFileStep = nullptr;
    const std::string temp = "zpom.ini." + std::to_string(::getpid()) + "-";
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [&](const std::string& name) {
        return name.starts_with(temp) && name.ends_with(".tmp");
    })) << testing::PrintToString(seen);
}

}  // namespace
}  // namespace zzp
