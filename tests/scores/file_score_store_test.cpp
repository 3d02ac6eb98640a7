// SPDX-License-Identifier: MIT

#include "scores/file_score_store.h"

#include "scores/score_file_format.h"
#include "tests/scores/score_folder_test.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace zzp {
namespace {

namespace fs = std::filesystem;

const ScoreData kScores{{{{900, "髙橋"}, {500, "ｱｲ～"}, {20, "Bob"}, {-3, ""}}}, 1};

class FileScoreStoreTest : public ScoreFolderTest {};

TEST_F(FileScoreStoreTest, MissingFileGivesDefaultsQuietlyAndWritesNothing) {
    FileScoreStore store(file_);
    EXPECT_EQ(store.load(), ScoreData{});
    EXPECT_EQ(warnings(), "");
    EXPECT_TRUE(folderContents().empty());
}

TEST_F(FileScoreStoreTest, SavedScoresLoadBack) {
    ASSERT_TRUE(FileScoreStore(file_).save(kScores));
    EXPECT_EQ(read(file_), formatScoreLine(kScores));
    EXPECT_EQ(FileScoreStore(file_).load(), kScores);
    EXPECT_EQ(folderContents(), std::set<std::string>{"zpom.ini"});
    EXPECT_EQ(warnings(), "");
}

TEST_F(FileScoreStoreTest, SaveReplacesAGoodFileWithoutABackup) {
    write(file_, formatScoreLine(ScoreData{}));
    FileScoreStore store(file_);
    ASSERT_EQ(store.load(), ScoreData{});
    ASSERT_TRUE(store.save(kScores));
    EXPECT_EQ(read(file_), formatScoreLine(kScores));
    EXPECT_EQ(folderContents(), std::set<std::string>{"zpom.ini"});
}

class DamagedFileTest : public FileScoreStoreTest, public testing::WithParamInterface<std::string> {};

TEST_P(DamagedFileTest, IsKeptAsBackupWhenTheNextSaveReplacesIt) {
    write(folder_ / "zpom.ini.bak", "an older backup");
    write(file_, GetParam());
    FileScoreStore store(file_);

    EXPECT_EQ(store.load(), ScoreData{});
    EXPECT_EQ(warningLines(), 1);
    EXPECT_NE(warnings().find("zpom.ini is damaged"), std::string::npos) << warnings();
    EXPECT_NE(warnings().find("kept as " + (folder_ / "zpom.ini.bak.1").native() + ")"), std::string::npos)
        << "the backup it will be kept as: " << warnings();
    EXPECT_EQ(read(file_), GetParam()) << "load must write nothing";
    EXPECT_EQ(read(folder_ / "zpom.ini.bak"), "an older backup");

    ASSERT_TRUE(store.save(kScores));
    EXPECT_EQ(read(folder_ / "zpom.ini.bak"), "an older backup") << "an earlier backup is never replaced";
    EXPECT_EQ(read(folder_ / "zpom.ini.bak.1"), GetParam());
    EXPECT_EQ(read(file_), formatScoreLine(kScores));

    // The good file just written must not become a backup.
    ASSERT_TRUE(store.save(ScoreData{}));
    EXPECT_EQ(read(folder_ / "zpom.ini.bak.1"), GetParam());
    EXPECT_EQ(folderContents(), (std::set<std::string>{"zpom.ini", "zpom.ini.bak", "zpom.ini.bak.1"}));
}

INSTANTIATE_TEST_SUITE_P(Contents, DamagedFileTest,
                         testing::Values("", "40000,\"\",0,\"\",0,\"\",0,\"\",0\r\n", "0,\"\",0,\"\",0,\"\",0,\"\"\r\n",
                                         "\x85\x40 garbage"));

TEST_F(FileScoreStoreTest, UnreadableFileGivesDefaultsAndIsBackedUp) {
    fs::create_directory(file_);
    FileScoreStore store(file_);
    EXPECT_EQ(store.load(), ScoreData{});
    EXPECT_EQ(warningLines(), 1);
    ASSERT_TRUE(store.save(kScores));
    EXPECT_TRUE(fs::is_directory(folder_ / "zpom.ini.bak"));
    EXPECT_EQ(read(file_), formatScoreLine(kScores));
}

// What a load read, as the recording keeps it: the bytes of the file this
// load found, damaged or not, and none when it found no file to read.
TEST_F(FileScoreStoreTest, TheLastLoadsBytesAreThoseItRead) {
    const std::string line = formatScoreLine(kScores);
    FileScoreStore store(file_);
    enum class Found { File, Nothing, Fifo };
    const struct {
        const char* what;
        Found found;
        std::string bytes;
    } cases[] = {
        {"a good file", Found::File, line},
        {"no file after a good one", Found::Nothing, ""},
        {"a damaged file without a line end", Found::File, "damaged"},
        {"a good file without a line end", Found::File, line.substr(0, line.size() - 2)},
        {"a FIFO after a good file", Found::Fifo, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(file_);
        if (c.found == Found::File) write(file_, c.bytes);
        if (c.found == Found::Fifo) {
            ASSERT_EQ(::mkfifo(file_.c_str(), 0600), 0);
        }
        store.load();
        EXPECT_EQ(store.lastLoadBytes(), c.found == Found::File ? std::optional<std::string>(c.bytes) : std::nullopt);
    }
}

// A folder on the way that is a regular file: the load tells why it cannot
// read the file, once, and goes on with the empty table.
TEST_F(FileScoreStoreTest, AFileBelowARegularFileCannotBeReadAndIsSaidSo) {
    write(file_, formatScoreLine(kScores));
    FileScoreStore store(file_ / "zpom.ini");
    EXPECT_EQ(store.load(), ScoreData{});
    EXPECT_EQ(warningLines(), 1);
    EXPECT_NE(warnings().find("zpom.ini/zpom.ini cannot be read ("), std::string::npos) << warnings();
    EXPECT_EQ(read(file_), formatScoreLine(kScores));
}

// A score file is read up to 64 KiB; one that long or longer is still a score
// file when its first line ends inside what was read.
TEST_F(FileScoreStoreTest, AFirstLineThatEndsInsideTheBytesReadIsRead) {
    const std::string line = formatScoreLine(kScores);
    for (const std::size_t size : {std::size_t{64 * 1024 - 1}, std::size_t{64 * 1024}, std::size_t{64 * 1024 + 1}}) {
        SCOPED_TRACE(size);
        err_.str("");
        write(file_, line + std::string(size - line.size(), 'x'));
        EXPECT_EQ(FileScoreStore(file_).load(), kScores);
        EXPECT_EQ(warnings(), "");
    }
}

TEST_F(FileScoreStoreTest, EachDamagedFileGetsABackupOfItsOwn) {
    for (const std::string damaged : {"first", "second", "third"}) {
        write(file_, damaged);
        FileScoreStore store(file_);
        store.load();
        ASSERT_TRUE(store.save(kScores));
    }
    EXPECT_EQ(read(folder_ / "zpom.ini.bak"), "first");
    EXPECT_EQ(read(folder_ / "zpom.ini.bak.1"), "second");
    EXPECT_EQ(read(folder_ / "zpom.ini.bak.2"), "third");
    EXPECT_EQ(folderContents(),
              (std::set<std::string>{"zpom.ini", "zpom.ini.bak", "zpom.ini.bak.1", "zpom.ini.bak.2"}));
}

// However many backups there are, the next goes under the first free number
// and the save goes on: saves are never refused for good.
TEST_F(FileScoreStoreTest, ManyBackupsNeitherStopASaveNorLoseOne) {
    fs::create_directories(folder_ / "zpom.ini.bak" / "in the way");
    for (int number = 1; number < 100; ++number) {
        write(folder_ / ("zpom.ini.bak." + std::to_string(number)), "kept " + std::to_string(number));
    }
    write(file_, "damaged");
    FileScoreStore store(file_);
    store.load();
    EXPECT_NE(warnings().find("kept as " + (folder_ / "zpom.ini.bak.100").native() + ")"), std::string::npos)
        << warnings();
    std::set<std::string> expected = folderContents();
    ASSERT_TRUE(store.save(kScores));
    expected.insert("zpom.ini.bak.100");
    EXPECT_EQ(folderContents(), expected);
    EXPECT_EQ(read(folder_ / "zpom.ini.bak.100"), "damaged");
    EXPECT_EQ(read(file_), formatScoreLine(kScores));
    for (int number = 1; number < 100; ++number) {
        EXPECT_EQ(read(folder_ / ("zpom.ini.bak." + std::to_string(number))), "kept " + std::to_string(number));
    }
    EXPECT_TRUE(fs::is_directory(folder_ / "zpom.ini.bak" / "in the way"));
    ASSERT_TRUE(store.save(ScoreData{}));
    EXPECT_EQ(folderContents(), expected) << "a good file needs no backup";
}

TEST_F(FileScoreStoreTest, FailedRenameLeavesNoTemporaryFile) {
    fs::create_directories(file_ / "in the way");
    EXPECT_FALSE(FileScoreStore(file_).save(kScores));
    EXPECT_EQ(folderContents(), std::set<std::string>{"zpom.ini"});
    EXPECT_TRUE(fs::is_directory(file_ / "in the way"));
}

TEST_F(FileScoreStoreTest, SaveIntoAMissingFolderFails) {
    EXPECT_FALSE(FileScoreStore(folder_ / "no such folder" / "zpom.ini").save(kScores));
    EXPECT_TRUE(folderContents().empty());
}

// Permissions do not stop root, but nobody can create a file inside a file.
TEST_F(FileScoreStoreTest, SaveBelowARegularFileFailsAndLeavesItAlone) {
    write(file_, formatScoreLine(kScores));
    EXPECT_FALSE(FileScoreStore(file_ / "zpom.ini").save(ScoreData{}));
    EXPECT_EQ(read(file_), formatScoreLine(kScores));
    EXPECT_EQ(folderContents(), std::set<std::string>{"zpom.ini"});
}

// Names read from the file go back as they were read, however long and
// whatever they hold; only the sound flag changes.
TEST_F(FileScoreStoreTest, SoundToggleRewritesTheTableAsRead) {
    const std::string forty(40, 'n');
    const std::string line = "12,\"" + forty + "\",11,\"tab\there\",10,say\"hi\",9,\" \xFB\xFC\x8B\xB4 \",0\r\n";
    write(file_, line);
    FileScoreStore store(file_);
    ScoreData data = store.load();
    ASSERT_EQ(data.table[0].name, forty);
    ASSERT_EQ(data.table[2].name, "say\"hi\"");
    data.soundOff = 1;
    ASSERT_TRUE(store.save(data));
    EXPECT_EQ(read(file_), line.substr(0, line.size() - 3) + "1\r\n");
    data.soundOff = 0;
    ASSERT_TRUE(store.save(data));
    EXPECT_EQ(read(file_), line);
    EXPECT_EQ(store.load(), data);
}

pid_t finishedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

// A boot's tag other than this one's, as temporary files name it.
std::string otherBoot() {
    std::ifstream in("/proc/sys/kernel/random/boot_id");
    std::string id;
    in >> id;
    return id.starts_with("12345678") ? "87654321" : "12345678";
}

// What a killed save leaves: temporary files whose process is gone. Those of
// a live process, and anything not named like them, stay.
TEST_F(FileScoreStoreTest, StaleTemporaryFilesGoAtTheNextLoadOrSave) {
    const std::string dead = std::to_string(finishedProcess());
    const std::string self = std::to_string(::getpid());
    const std::string boot = otherBoot();
    // Only named like one: a field empty, not a number, or a number no process has.
    const std::set<std::string> kept{"zpom.ini.1-0.tmp",  // init never ends
                                     "other.ini." + dead + "-0.tmp",
                                     "zpom.ini." + dead + ".tmp",
                                     "zpom.ini.x" + dead + "-0.tmp",
                                     "zpom.ini." + dead + "-0.tmp~",
                                     "zpom.ini.-0.tmp",
                                     "zpom.ini." + dead + "-.tmp",
                                     "zpom.ini." + dead + "-1x.tmp",
                                     "zpom.ini." + dead + "--" + boot + "-0.tmp",
                                     "zpom.ini." + dead + "-1-" + boot + "-.tmp",
                                     "zpom.ini." + dead + "-x-" + boot + "-0.tmp",
                                     "zpom.ini." + dead + "-1-xyz-0.tmp",
                                     "zpom.ini.99999999999999999999-1-" + boot + "-0.tmp"};
    const std::set<std::string> stale{"zpom.ini." + dead + "-0.tmp", "zpom.ini." + dead + "-17.tmp",
                                      "zpom.ini." + self + "-99.tmp", "zpom.ini." + dead + "-1-" + boot + "-0.tmp"};
    for (const bool saving : {false, true}) {
        for (const std::string& name : kept) write(folder_ / name, "x");
        for (const std::string& name : stale) write(folder_ / name, "x");
        FileScoreStore store(file_);
        if (saving) {
            ASSERT_TRUE(store.save(kScores));
        } else {
            store.load();
        }
        std::set<std::string> expected = kept;
        if (saving) expected.insert("zpom.ini");
        EXPECT_EQ(folderContents(), expected) << (saving ? "save" : "load");
    }
}

struct UnusableCase {
    const char* what = "";
    void (*make)(const fs::path& file);
    const char* problem = "";
};

void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.what; }

class UnusableFileTest : public ScoreFolderTest, public testing::WithParamInterface<UnusableCase> {};

// None of these may block the reset or fill the memory: each is a damaged
// file, read no further than a score file can need, and kept as the backup.
TEST_P(UnusableFileTest, IsADamagedFileKeptAsBackup) {
    GetParam().make(file_);
    const fs::file_type type = fs::symlink_status(file_).type();
    FileScoreStore store(file_);
    EXPECT_EQ(store.load(), ScoreData{});
    EXPECT_EQ(warningLines(), 1);
    EXPECT_NE(warnings().find(GetParam().problem), std::string::npos) << warnings();
    ASSERT_TRUE(store.save(kScores));
    EXPECT_EQ(fs::symlink_status(folder_ / "zpom.ini.bak").type(), type);
    EXPECT_EQ(read(file_), formatScoreLine(kScores));
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
}

void writeLongLine(const fs::path& file) {
    // A valid record, then more on its line than any score file holds.
    ScoreFolderTest::write(file, "0,\"\",0,\"\",0,\"\",0,\"\",0," + std::string(100 * 1024, 'x') + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableFileTest,
    testing::Values(UnusableCase{"FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                                 "not a regular file"},
                    UnusableCase{"link to a device",
                                 [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
                                 "leads to no regular file"},
                    UnusableCase{"first line too long", writeLongLine, "first line is too long"},
                    UnusableCase{"loop of links", [](const fs::path& file) { fs::create_symlink(file, file); },
                                 "leads to no regular file"}));

mode_t modeOf(const fs::path& file) {
    struct stat info = {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

// A score file linked into another folder (a synced one, say) stays a link,
// and its target gets every save, with its permissions.
TEST_F(FileScoreStoreTest, SavesThroughALinkAndKeepsTheMode) {
    fs::create_directory(folder_ / "synced");
    const fs::path target = folder_ / "synced" / "zpom.ini";
    write(target, formatScoreLine(ScoreData{}));
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    fs::create_symlink(fs::path("synced") / "zpom.ini", file_);

    FileScoreStore store(file_);
    ASSERT_EQ(store.load(), ScoreData{});
    ASSERT_TRUE(store.save(kScores));
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(read(target), formatScoreLine(kScores));
    EXPECT_EQ(modeOf(target), 0600u);
    EXPECT_EQ(folderContents(), (std::set<std::string>{"synced", "zpom.ini"}));
    EXPECT_EQ(store.load(), kScores);
}

// In a folder shared with another user, a link they made at the score
// file's name, or one of the player's to a file of theirs, would have the
// player's save write whatever it leads to (.profile, say). Neither is
// followed: the link is the damaged score file, kept as the backup, and what
// it leads to is neither read nor written.
TEST_F(FileScoreStoreTest, ALinkOrATargetOfAnotherUsersIsNotFollowed) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a link or a file to another user";
    constexpr uid_t kOther = 4242;
    const struct {
        const char* what;
        uid_t linkOwner;
        uid_t targetOwner;
    } cases[] = {{"another user's link", kOther, 0}, {"a link to another user's file", 0, kOther}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "victim");
        const fs::path profile = folder_ / "victim" / ".profile";
        write(profile, formatScoreLine(kScores));
        ASSERT_EQ(::chown(profile.c_str(), c.targetOwner, c.targetOwner), 0);
        fs::create_symlink(profile, file_);
        ASSERT_EQ(::lchown(file_.c_str(), c.linkOwner, c.linkOwner), 0);
        err_.str("");

        FileScoreStore store(file_);
        EXPECT_EQ(store.load(), ScoreData{}) << "what the link leads to is not read";
        EXPECT_NE(warnings().find("zpom.ini is damaged (a link that is another user's"), std::string::npos)
            << warnings();
        ASSERT_TRUE(store.save(ScoreData{}));
        EXPECT_EQ(read(profile), formatScoreLine(kScores));
        EXPECT_EQ(fs::directory_iterator(folder_ / "victim")->path(), profile) << "nothing is written beside it";
        EXPECT_EQ(read(file_), formatScoreLine(ScoreData{}));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file_)));
        EXPECT_TRUE(fs::is_symlink(folder_ / "zpom.ini.bak")) << "the link itself is kept";
    }
}

TEST_F(FileScoreStoreTest, SaveKeepsTheModeOfAPlainFile) {
    write(file_, formatScoreLine(ScoreData{}));
    ASSERT_EQ(::chmod(file_.c_str(), 0640), 0);
    ASSERT_TRUE(FileScoreStore(file_).save(kScores));
    EXPECT_EQ(modeOf(file_), 0640u);
}

TEST_F(FileScoreStoreTest, ALinkToAMissingFileCreatesItsTarget) {
    fs::create_symlink("elsewhere.ini", file_);
    FileScoreStore store(file_);
    EXPECT_EQ(store.load(), ScoreData{});
    EXPECT_EQ(warnings(), "");
    ASSERT_TRUE(store.save(kScores));
    EXPECT_TRUE(fs::is_symlink(file_));
    EXPECT_EQ(read(folder_ / "elsewhere.ini"), formatScoreLine(kScores));
}

// Each load decides afresh whether the next save keeps a backup: a damaged
// file mended before the next load is not backed up.
TEST_F(FileScoreStoreTest, ALoadOfAGoodFileForgetsTheDamagedOneBefore) {
    write(file_, "damaged");
    FileScoreStore store(file_);
    store.load();
    write(file_, formatScoreLine(kScores));
    EXPECT_EQ(store.load(), kScores);
    ASSERT_TRUE(store.save(ScoreData{}));
    EXPECT_EQ(folderContents(), std::set<std::string>{"zpom.ini"});
}

}  // namespace
}  // namespace zzp
