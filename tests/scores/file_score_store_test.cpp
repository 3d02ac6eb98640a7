// SPDX-License-Identifier: MIT

#include "scores/file_score_store.h"

#include "scores/score_file_format.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace zzp {
namespace {

namespace fs = std::filesystem;

const ScoreData kScores{{{{900, "髙橋"}, {500, "ｱｲ～"}, {20, "Bob"}, {-3, ""}}}, 1};

// Each test gets a fresh folder of its own and sees what the store writes to
// standard error.
class FileScoreStoreTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "zzp_scores_" + std::to_string(::getpid()) + "_" + test->test_suite_name() + "_" + test->name();
        // Parameterised tests have slashes in their names.
        std::replace(name.begin(), name.end(), '/', '_');
        folder_ = fs::temp_directory_path() / name;
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        file_ = folder_ / "zpom.ini";
        oldErr_ = std::cerr.rdbuf(err_.rdbuf());
    }

    void TearDown() override {
        std::cerr.rdbuf(oldErr_);
        fs::remove_all(folder_);
    }

    static void write(const fs::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::set<std::string> folderContents() const {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    std::string warnings() const { return err_.str(); }

    long warningLines() const {
        const std::string text = warnings();
        return std::count(text.begin(), text.end(), '\n');
    }

    fs::path folder_;
    fs::path file_;
    std::ostringstream err_;
    std::streambuf* oldErr_ = nullptr;
};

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
    EXPECT_EQ(read(file_), GetParam()) << "load must write nothing";
    EXPECT_EQ(read(folder_ / "zpom.ini.bak"), "an older backup");

    ASSERT_TRUE(store.save(kScores));
    EXPECT_EQ(read(folder_ / "zpom.ini.bak"), GetParam());
    EXPECT_EQ(read(file_), formatScoreLine(kScores));

    // The good file just written must not become the backup.
    ASSERT_TRUE(store.save(ScoreData{}));
    EXPECT_EQ(read(folder_ / "zpom.ini.bak"), GetParam());
    EXPECT_EQ(folderContents(), (std::set<std::string>{"zpom.ini", "zpom.ini.bak"}));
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

TEST_F(FileScoreStoreTest, FailedBackupLeavesTheDamagedFileAndReportsFailure) {
    fs::create_directories(folder_ / "zpom.ini.bak" / "in the way");
    write(file_, "damaged");
    FileScoreStore store(file_);
    store.load();
    EXPECT_FALSE(store.save(kScores));
    EXPECT_EQ(read(file_), "damaged");
    EXPECT_EQ(folderContents(), (std::set<std::string>{"zpom.ini", "zpom.ini.bak"}));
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

}  // namespace
}  // namespace zzp
