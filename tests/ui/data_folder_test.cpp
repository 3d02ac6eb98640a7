// SPDX-License-Identifier: MIT

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/help_and_exit.h"
#include "tests/sound/kit/scoped_environment.h"
#include "tests/sound/kit/stderr_capture.h"
#include "ui/ports/pulse_sound_port.h"
#include "ui/session/data_folder.h"

namespace zzp::test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets{ZZP_ASSETS_DIR};
constexpr const char* kWaves[] = {"pon.wav", "ok.wav", "miss.wav"};
const testkit::ScopedEnvironment::Values kNoServer{{"PULSE_SERVER", "unix:/nonexistent/zzp-test"}};

// A build tree beside an installed data folder.
class DataFiles : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        for (const fs::path& folder : folders) fs::create_directories(folder);
    }
    void place(int folder, std::string_view name) {
        fs::copy_file(kAssets / name, folders[folder] / name, fs::copy_options::overwrite_existing);
    }

    QTemporaryDir root;
    const fs::path base{root.path().toStdString()};
    const std::vector<fs::path> folders{base / "bin", base / "share/zingzingpom"};
};

TEST_F(DataFiles, EachFileComesFromTheFirstFolderThatHoldsIt) {
    struct Case {
        const char* name;
        bool inProgramFolder;
        bool inInstalledFolder;
        int expected;  // the folder it is taken from
    };
    // The help file missing beside the program takes no sound with it.
    const Case cases[] = {
        {"pon.wav", true, false, 0},
        {kHelpFileName, false, true, 1},
        {"ok.wav", true, true, 0},
        {"miss.wav", false, false, 1},
    };
    for (const Case& c : cases) {
        if (c.inProgramFolder) place(0, c.name);
        if (c.inInstalledFolder) place(1, c.name);
    }
    for (const Case& c : cases) EXPECT_EQ(findDataFile(c.name, folders), folders[c.expected] / c.name) << c.name;
}

TEST_F(DataFiles, AFolderNamedLikeTheFileDoesNotHideTheFile) {
    fs::create_directory(folders[0] / "ok.wav");
    place(1, "ok.wav");
    EXPECT_EQ(findDataFile("ok.wav", folders), folders[1] / "ok.wav");
}

TEST_F(DataFiles, EveryCueBesideTheProgramIsHeardWithoutTheHelpFile) {
    for (const char* wave : kWaves) place(0, wave);
    place(1, kHelpFileName);
    const testkit::ScopedEnvironment noServer(kNoServer);
    const testkit::StderrCapture stderrText;
    {
        PulseSoundPort sound(folders);
        for (const char* wave : kWaves) sound.play(wave, CueMode::NoWait);
    }
    EXPECT_EQ(stderrText.linesMentioning("stays silent"), 0U) << stderrText.text();
}

TEST_F(DataFiles, AMissingCueIsToldWhereItBelongs) {
    place(0, "pon.wav");
    const testkit::ScopedEnvironment noServer(kNoServer);
    const testkit::StderrCapture stderrText;
    {
        PulseSoundPort sound(folders);
        sound.play("pon.wav", CueMode::NoWait);
        sound.play("miss.wav", CueMode::NoWait);
        sound.play("miss.wav", CueMode::NoWait);
    }
    EXPECT_EQ(stderrText.linesMentioning("stays silent"), 1U) << stderrText.text();
    EXPECT_EQ(stderrText.linesMentioning((folders[1] / "miss.wav").string()), 1U) << stderrText.text();
}

TEST(DataFolders, TheProgramsFolderComesBeforeTheInstalledOne) {
    const QString program = QCoreApplication::applicationDirPath();
    const std::vector<fs::path> expected{program.toStdString(),
                                         QDir::cleanPath(program + "/" ZZP_DATA_FROM_PROGRAM).toStdString()};
    EXPECT_EQ(dataFolders(), expected);
    EXPECT_EQ(installedDataFolder(), expected[1]);
}

}  // namespace
}  // namespace zzp::test
