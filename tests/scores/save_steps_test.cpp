// SPDX-License-Identifier: MIT

// The score file's store seen through the C library: what the folder holds
// between the steps of a save, and a system without the CP932 converter.

#include "scores/file_score_store.h"
#include "scores/score_file_format.h"
#include "tests/scores/libc_hooks.h"
#include "tests/scores/score_folder_test.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <set>
#include <sstream>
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

class TempFileMakerTest : public HookedTest {
protected:
    void TearDown() override {
        if (saving_ > 0) {
            ::kill(saving_, SIGKILL);
            ::waitpid(saving_, nullptr, 0);
        }
        HookedTest::TearDown();
    }

    // Starts a process of its own that saves and stops for good just before
    // its temporary file would take the score file's name; gives that name.
    std::string startSaveThatStops() {
        int told[2];
        if (::pipe(told) != 0) return {};
        saving_ = ::fork();
        if (saving_ == 0) {
            ::close(told[0]);
            hooks::beforeFileStep = [&] {
                for (const std::string& name : folderContents()) {
                    (void)!::write(told[1], name.data(), name.size());
                }
                ::close(told[1]);
                for (;;) ::pause();
            };
            FileScoreStore(file_).save(kScores);
            ::_exit(1);
        }
        ::close(told[1]);
        std::string name;
        char part[256];
        for (ssize_t got; (got = ::read(told[0], part, sizeof part)) > 0;) name.append(part, std::size_t(got));
        ::close(told[0]);
        return name;
    }

    pid_t saving_ = -1;
};

// The number of a process that was killed mid-save may come to a live one,
// so a temporary file names the process's start and the boot as well: only
// the process that made it keeps it, and only while it lives.
TEST_F(TempFileMakerTest, OnlyALiveProcessThatMadeItKeepsATemporaryFile) {
    const std::string live = startSaveThatStops();
    ASSERT_TRUE(live.starts_with("zpom.ini.") && live.ends_with(".tmp")) << live;
    std::vector<std::string> parts;
    std::stringstream fields(live.substr(9, live.size() - 9 - 4));
    for (std::string part; std::getline(fields, part, '-');) parts.push_back(part);
    ASSERT_EQ(parts.size(), 4u) << live << ": number, start, boot, serial";
    const auto named = [&](std::size_t field, const std::string& value) {
        std::vector<std::string> changed = parts;
        changed[field] = value;
        return "zpom.ini." + changed[0] + '-' + changed[1] + '-' + changed[2] + '-' + changed[3] + ".tmp";
    };
    const std::set<std::string> stale{named(1, std::to_string(std::stoull(parts[1]) + 1)),
                                      named(2, parts[2] == "12345678" ? "87654321" : "12345678")};
    for (const std::string& name : stale) write(folder_ / name, "x");
    FileScoreStore(file_).load();
    EXPECT_EQ(folderContents(), std::set<std::string>{live}) << "another start or boot is another process";
    ::kill(saving_, SIGKILL);
    ::waitpid(saving_, nullptr, 0);
    saving_ = -1;
    FileScoreStore(file_).load();
    EXPECT_TRUE(folderContents().empty()) << "its process has gone";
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

// The system refusing a call of a save: an interrupted write is written
// again and an existing temporary name skipped, so the save goes through;
// any other refusal, a write that takes nothing among them (written again,
// it could spin for ever), a mode that cannot be kept, or a hundred names
// taken in a row, leaves the old file whole, no temporary file behind, and
// the save reported as failed.
TEST_F(HookedTest, ARefusedCallOfASaveLeavesTheOldFileWhole) {
    const std::string old = formatScoreLine(ScoreData{});
    const struct {
        const char* call;
        int error;
        int skip;
        bool saved;
        int times = 1;
    } cases[] = {
        {"write", EINTR, 0, true},     {"write", EIO, 0, false},        {"write", 0, 0, false, 2},
        {"fsync", EIO, 0, false},      {"close", EIO, 0, false},        {"open", EEXIST, 0, true},
        {"open", EACCES, 0, false},    {"rename", EIO, 0, false},       {"fchmod", EPERM, 0, false},
        {"open", EEXIST, 0, true, 99}, {"open", EEXIST, 0, false, 100},
    };
    // A first save reads what names this process's temporary files, so that
    // each call refused below is one of the save's own.
    ASSERT_TRUE(FileScoreStore(file_).save(kScores));
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.call) + " refused " + std::to_string(c.times) + " times with " +
                     (c.error == 0 ? "nothing written" : std::strerror(c.error)));
        write(file_, old);
        FileScoreStore store(file_);
        store.load();
        hooks::refusal = {c.call, c.error, c.skip, false, c.times};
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
// system refuses links, by renaming it to the first free name, never over an
// older backup.
TEST_F(HookedTest, WithoutHardLinksTheDamagedFileIsMovedToItsBackup) {
    const std::vector<std::string> olderBackups[] = {{}, {"zpom.ini.bak"}, {"zpom.ini.bak", "zpom.ini.bak.1"}};
    for (const auto& older : olderBackups) {
        SCOPED_TRACE(testing::PrintToString(older));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        for (const std::string& name : older) write(folder_ / name, "older " + name);
        write(file_, "damaged");
        FileScoreStore store(file_);
        store.load();
        hooks::refusal = {"link", EPERM, 0, false, std::numeric_limits<int>::max()};
        ASSERT_TRUE(store.save(kScores));
        EXPECT_TRUE(hooks::refusal.done);
        hooks::refusal = {};
        for (const std::string& name : older) EXPECT_EQ(read(folder_ / name), "older " + name);
        const std::string backup = older.empty() ? "zpom.ini.bak" : "zpom.ini.bak." + std::to_string(older.size());
        EXPECT_EQ(read(folder_ / backup), "damaged");
        EXPECT_EQ(read(file_), formatScoreLine(kScores));
    }
}

// A damaged file that someone removes while the save keeps it needs no
// backup: whether it goes before the link or, where links are refused,
// before the move, the save goes on and writes the new file alone.
TEST_F(HookedTest, ADamagedFileRemovedDuringItsBackupNeedsNone) {
    for (const bool links : {true, false}) {
        SCOPED_TRACE(links ? "removed before the link" : "removed before the move");
        write(file_, "damaged");
        FileScoreStore store(file_);
        store.load();
        if (!links) hooks::refusal = {"link", EPERM, 0};
        // The first step of the save that the refusal lets through finds the file gone.
        hooks::beforeFileStep = [this, links] {
            if (links || hooks::refusal.done) fs::remove(file_);
        };
        const bool saved = store.save(kScores);
        hooks::beforeFileStep = nullptr;
        hooks::refusal = {};
        EXPECT_TRUE(saved);
        EXPECT_EQ(read(file_), formatScoreLine(kScores));
        EXPECT_EQ(folderContents(), std::set<std::string>{"zpom.ini"});
    }
}

// A save whose new file cannot take the score file's name puts the damaged
// file back as it was: the backup kept for the save, linked or moved, goes.
TEST_F(HookedTest, AFailedSaveUndoesTheBackupItKept) {
    for (const bool links : {true, false}) {
        SCOPED_TRACE(links ? "backed up by a link" : "backed up by a move");
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        write(file_, "damaged");
        FileScoreStore store(file_);
        store.load();
        if (!links) hooks::refusal = {"link", EPERM, 0};
        // Once the backup is kept, the rename of the new file is refused; the
        // undoing goes through.
        bool refused = false;
        hooks::beforeFileStep = [this, &refused] {
            if (!refused && fs::exists(folder_ / "zpom.ini.bak")) {
                hooks::refusal = {"rename", EIO, 0};
                refused = true;
            }
        };
        EXPECT_FALSE(store.save(kScores));
        EXPECT_TRUE(refused);
        hooks::beforeFileStep = nullptr;
        hooks::refusal = {};
        EXPECT_EQ(read(file_), "damaged");
        EXPECT_EQ(folderContents(), std::set<std::string>{"zpom.ini"});
    }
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
