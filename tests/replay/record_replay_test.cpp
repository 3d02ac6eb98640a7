// SPDX-License-Identifier: MIT

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <random>
#include <sstream>

#include "protocol/draw_queue.h"
#include "protocol/score_file_line.h"
#include "protocol/script_reader.h"
#include "protocol/script_words.h"
#include "protocol/state_dump.h"
#include "scores/file_score_store.h"
#include "tests/core/script_lines.h"
#include "tests/replay/read_score_file.h"
#include "tests/ui/fake_clocks.h"
#include "tests/ui/fake_ports.h"
#include "tests/ui/shown_windows.h"
#include "tools/script/script_runner.h"
#include "ui/clocks/silent_clocks.h"
#include "ui/ports/help_desk.h"
#include "ui/ports/qt_platform.h"
#include "ui/recording/game_recorder.h"
#include "ui/recording/recording_file.h"
#include "ui/recording/replay_player.h"
#include "ui/windows/entry_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/sprite_layer.h"
#include "ui/windows/title_window.h"

namespace zzp::test {
namespace {

using Json = nlohmann::ordered_json;

// Round setup draws: layout, reveal delay (the shortest), five directions, ball 0 to hit.
const std::vector<double> kRoundDraws{0.0, 0.0, 0.0, 0.3, 0.6, 0.9, 0.0, 0.0};
constexpr double kCorners[] = {0.0, 0.3, 0.6, 0.9};
constexpr int kMostFrames = 400;
// A table the first won round beats, so the lost game asks for a name.
constexpr std::string_view kScoreFile = "90,\"\x82\xa0\",20,\"b\",0,\"\",0,\"\",0\r\n";

class TempFolder {
public:
    TempFolder() {
        std::random_device seed;
        path_ = std::filesystem::temp_directory_path() / ("zzp-replay-test-" + std::to_string(seed()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// One frame of play: each main-window clock ticks once, in the same order
// in the search as in the window.
constexpr ClockId kFrame[] = {ClockId::Timer1, ClockId::Timer2, ClockId::Timer3};

// A shot that wins the first round without steering: how many frames to wait
// after the lamp lights, and the corner draw. Found by playing in the driver.
struct Shot {
    int frames = 0;
    double corner = 0.0;
};

std::optional<Shot> findWinningShot(const std::filesystem::path& folder) {
    for (const double corner : kCorners) {
        for (int frames = 0; frames < 60; ++frames) {
            ScriptRunner runner(folder / "search.ini", folder);
            std::string draws = "rand";
            for (const double d : kRoundDraws) draws += ' ' + doubleWord(d);
            runner.execute(draws);
            runner.execute("load");
            runner.execute(keyLine(kKeyF2));
            const World& w = runner.game().world();
            for (int i = 0; i < kMostFrames && !w.main->timer2.enabled(); ++i) runner.execute("ticks 123");
            for (int i = 0; i < frames; ++i) runner.execute("ticks 123");
            runner.execute("rand " + doubleWord(corner));
            runner.execute(keyLine(kKeySpace));
            for (int i = 0; i < kMostFrames && w.main->timer1.enabled(); ++i) runner.execute("ticks 123");
            if (w.state.totalScore > 0) return Shot{frames, corner};
        }
    }
    return std::nullopt;
}

// The desktop game with a recorder, played through its windows; the clocks
// are fakes, so the test gives every tick.
class RecordReplay : public testing::Test {
protected:
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static void clickPlayerBall(MainWindow& window, Qt::MouseButton button) {
        SpriteLayer& sprites = fieldSprites(window);
        QTest::mouseClick(&sprites, button, {}, sprites.place(kPlayerBallPicture).center());
    }
    void press(Qt::Key key) { QTest::keyClick(shownWindow<MainWindow>()->windowHandle(), key); }
    void frame() {
        for (const ClockId id : kFrame) platform->tick(id);
    }
    const World& world() const { return platform->game().world(); }
    bool roundRunning() const { return world().main->timer1.enabled() || world().main->timer2.enabled(); }

    void startGame(const std::vector<double>& draws, GameRecorder::Now now = std::chrono::steady_clock::now) {
        for (const double d : draws) queue.push(d);
        recording = std::make_unique<RecordingFile>(folder.path() / "state", "run-" + std::to_string(++runs));
        recorder = std::make_unique<GameRecorder>(queue, store, *recording, std::move(now));
        platform = std::make_unique<QtPlatform>(PlatformPorts{clocks, *recorder, fakes, fakes, help, *recorder});
        platform->setInputTap(recorder.get());
    }

    // Ends the run and gives the recording as written.
    std::string stopRecording() {
        platform.reset();
        recorder.reset();
        const std::filesystem::path file = recording->path();
        recording.reset();
        return *readScoreFile(file);
    }

    std::filesystem::path scoreFile() const { return folder.path() / "zpom.ini"; }
    // What the player does once the name is entered, before the exit.
    enum class AfterTheEntry {
        SoundOffAndNewGame,  // saves once more, then reads the file again
        KeysOnly,            // neither saves nor reads the file again
    };
    void playGame(AfterTheEntry after);
    void expectTheDriverEndsAsTheGameDid();

    TempFolder folder;
    FakeClocks clocks;
    FakePorts fakes;
    DrawQueue queue;
    FileScoreStore store{scoreFile()};
    HelpDesk help{ZZP_ASSETS_DIR};
    int runs = 0;
    std::unique_ptr<RecordingFile> recording;
    std::unique_ptr<GameRecorder> recorder;
    std::unique_ptr<QtPlatform> platform;
    // What the played game left.
    Json beforeExit;
    Json played;
    std::optional<std::string> savedBytes;
    std::string script;
};

// Plays a whole game through the windows: the title, a won round, rounds
// steered by keys and the mouse until one is lost, a name entered, what
// `after` says, the exit by the close box.
void RecordReplay::playGame(AfterTheEntry after) {
    const auto shot = findWinningShot(folder.path());
    ASSERT_TRUE(shot.has_value());
    ASSERT_TRUE(placeScoreFile(scoreFile(), std::string(kScoreFile)));
    std::vector<double> draws = kRoundDraws;
    draws.push_back(shot->corner);
    startGame(draws);

    platform->start();
    for (int i = 0; i < 5; ++i) platform->tick(ClockId::TitleTimer1);
    QTest::mouseClick(shownWindow<TitleWindow>(), Qt::LeftButton);
    MainWindow& window = *shownWindow<MainWindow>();
    for (int i = 0; i < 3; ++i) frame();

    press(Qt::Key_F2);
    for (int i = 0; i < kMostFrames && !world().main->timer2.enabled(); ++i) frame();
    for (int i = 0; i < shot->frames; ++i) frame();
    press(Qt::Key_Space);
    for (int i = 0; i < kMostFrames && roundRunning(); ++i) frame();
    ASSERT_GT(world().state.totalScore, 0);

    for (int round = 0; round < 10 && !world().entryOpen; ++round) {
        window.action(MenuCommand::Start).trigger();
        for (int i = 0; i < kMostFrames && !world().main->timer2.enabled(); ++i) frame();
        press(Qt::Key_Space);
        press(Qt::Key_Right);
        frame();
        clickPlayerBall(window, Qt::LeftButton);
        frame();
        press(Qt::Key_Left);
        for (int i = 0; i < kMostFrames && roundRunning(); ++i) frame();
    }
    ASSERT_TRUE(world().entryOpen);

    EntryWindow& entry = *shownWindow<EntryWindow>();
    // Japanese arrives committed by the input method, as a real one sends it.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("ゆき"));
    QCoreApplication::sendEvent(&nameBox(entry), &composed);
    QTest::keyClicks(&nameBox(entry), QStringLiteral(" Ace"));
    QTest::mouseClick(&okButton(entry), Qt::LeftButton);
    if (after == AfterTheEntry::SoundOffAndNewGame) {
        window.action(MenuCommand::SoundOff).trigger();
        press(Qt::Key_F3);
    } else {
        press(Qt::Key_F2);
        press(Qt::Key_Space);
    }
    frame();
    beforeExit = dumpState(world());
    window.close();
    ASSERT_TRUE(world().ended);

    played = dumpState(world());
    savedBytes = readScoreFile(scoreFile());
    ASSERT_NE(savedBytes, std::optional<std::string>(kScoreFile));
    script = stopRecording();
}

// Every key of the dump, one by one, so a difference names its field.
void expectSameState(const Json& actual, const Json& expected) {
    for (const auto& [key, value] : expected.items()) {
        EXPECT_EQ(actual.contains(key) ? actual[key] : Json(), value) << key;
    }
    EXPECT_EQ(actual.size(), expected.size());
}

void RecordReplay::expectTheDriverEndsAsTheGameDid() {
    TempFolder replayFolder;
    ScriptRunner runner(replayFolder.path() / "zpom.ini", replayFolder.path());
    std::istringstream in(script);
    std::ostringstream out, err;
    ASSERT_EQ(runner.run(in, out, err), 0) << err.str();
    std::istringstream dumps(out.str());
    std::string last;
    int count = 0;
    for (std::string line; std::getline(dumps, line); ++count) last = line;
    EXPECT_GE(count, 3) << "a dump at each round's end and at the exit";
    Json replayed = Json::parse(last);
    replayed.erase("events");
    expectSameState(replayed, played);
    EXPECT_EQ(readScoreFile(replayFolder.path() / "zpom.ini"), savedBytes);
}

TEST_F(RecordReplay, TheDriverEndsARecordedGameInTheGamesStateWithTheSameScoreFile) {
    ASSERT_NO_FATAL_FAILURE(playGame(AfterTheEntry::SoundOffAndNewGame));
    expectTheDriverEndsAsTheGameDid();
}

// The file the last save wrote is the file the replay ends with, though no
// later read of it puts its bytes in the recording.
TEST_F(RecordReplay, TheDriverEndsWithTheLastSaveWhenNoReadFollowsIt) {
    ASSERT_NO_FATAL_FAILURE(playGame(AfterTheEntry::KeysOnly));
    expectTheDriverEndsAsTheGameDid();
}

// The replay in the window hears neither the keyboard nor the mouse, writes
// no score file of the player's, and stops before the recorded exit.
TEST_F(RecordReplay, TheWindowReplayShowsTheGameAsItWasBeforeTheExit) {
    ASSERT_NO_FATAL_FAILURE(playGame(AfterTheEntry::SoundOffAndNewGame));

    std::istringstream in(script);
    TempFolder replayFolder;
    const std::filesystem::path replayScores = replayFolder.path() / "zpom.ini";
    DrawQueue draws;
    FileScoreStore replayStore(replayScores);
    SilentClocks silent;
    QtPlatform replay({silent, draws, fakes, fakes, help, replayStore});
    replay.followReplay();
    ReplayPlayer player(replay, draws, replayScores, in, ReplayPlayer::Pace::AtOnce);
    QSignalSpy finished(&player, &ReplayPlayer::finished);
    player.start();
    ASSERT_EQ(finished.count(), 1);

    const Json shown = dumpState(replay.game().world());
    expectSameState(shown, beforeExit);
    QTest::keyClick(shownWindow<MainWindow>()->windowHandle(), Qt::Key_F2);
    clickPlayerBall(*shownWindow<MainWindow>(), Qt::LeftButton);
    shownWindow<MainWindow>()->action(MenuCommand::Start).trigger();
    expectSameState(dumpState(replay.game().world()), beforeExit);
    EXPECT_EQ(readScoreFile(scoreFile()), savedBytes);
    EXPECT_EQ(readScoreFile(replayScores), savedBytes);
}

// The score file as the recording holds it, from its first `scorefile` line.
std::optional<std::string> recordedScoreFile(const std::string& recording) {
    std::istringstream in(recording);
    ScriptReader reader(in);
    while (const auto command = reader.next()) {
        if (const auto* file = std::get_if<ScoreFileCommand>(&*command)) return file->bytes;
    }
    ADD_FAILURE() << "no scorefile line in " << recording;
    return std::nullopt;
}

// The recording holds what the store read: no more than it reads of a long
// file, nothing of a FIFO (reading it would wait for a writer for ever).
TEST_F(RecordReplay, TheRecordingHoldsTheScoreFileAsTheStoreReadIt) {
    const std::string longFile = std::string(kScoreFile) + std::string(1024 * 1024, 'x');
    ASSERT_TRUE(placeScoreFile(scoreFile(), longFile));
    startGame({});
    platform->start();
    QTest::mouseClick(shownWindow<TitleWindow>(), Qt::LeftButton);
    ASSERT_TRUE(world().main.has_value());
    const std::optional<std::string> read = store.lastLoadBytes();
    const std::string recording = stopRecording();
    EXPECT_TRUE(read == longFile.substr(0, 64 * 1024)) << (read ? read->size() : 0);
    EXPECT_TRUE(recordedScoreFile(recording) == read) << recording.size();

    std::filesystem::remove(scoreFile());
    ASSERT_EQ(::mkfifo(scoreFile().c_str(), 0600), 0);
    startGame({});
    platform->start();
    QTest::mouseClick(shownWindow<TitleWindow>(), Qt::LeftButton);
    ASSERT_TRUE(world().main.has_value());
    EXPECT_EQ(recordedScoreFile(stopRecording()), std::nullopt);
}

// Without a round's end, an input still reaches the file within a fraction
// of a second, as whole lines the driver plays.
TEST_F(RecordReplay, AnInputReachesTheFileSoonWithoutARoundsEnd) {
    startGame({});
    platform->start();
    for (int i = 0; i < 3; ++i) platform->tick(ClockId::TitleTimer1);
    const std::filesystem::path file = recording->path();
    // A loaded machine may hear a tick late enough for a `wait` line before
    // it; the inputs are what must be there.
    const auto holds = [&file](std::string_view text) {
        const auto written = readScoreFile(file);
        if (!written || written->empty() || written->back() != '\n') return false;
        std::istringstream lines(*written);
        std::string inputs;
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with("wait ")) inputs += line + '\n';
        }
        return inputs.find(text) != std::string::npos;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return holds("start\nticks ttt\n"); }, 60000));
    QTest::keyClick(shownWindow<TitleWindow>()->windowHandle(), Qt::Key_Escape);
    platform->tick(ClockId::TitleTimer1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return holds("ticks t\n"); }, 60000));
    stopRecording();
}

// The first count of inputs the file's thread says the recording holds,
// heard from its log while the test's own thread never runs the event loop.
class FirstHeldCount {
public:
    FirstHeldCount() : before_(qInstallMessageHandler(&FirstHeldCount::heard)) {
        const std::lock_guard lock(mutex);
        count.reset();
        QLoggingCategory::setFilterRules(QStringLiteral("zingzingpom.recording.debug=true"));
    }
    ~FirstHeldCount() {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(before_);
    }
    FirstHeldCount(const FirstHeldCount&) = delete;
    FirstHeldCount& operator=(const FirstHeldCount&) = delete;

    // Bounded only as a last resort: the text was never handed over.
    std::optional<long long> await() {
        std::unique_lock lock(mutex);
        said.wait_for(lock, std::chrono::seconds(30), [] { return count.has_value(); });
        return count;
    }

private:
    static void heard(QtMsgType, const QMessageLogContext&, const QString& text) {
        static const QString kSaid = QStringLiteral("the recording holds ");
        if (!text.startsWith(kSaid)) return;
        const long long inputs = text.section(u' ', 3, 3).toLongLong();
        const std::lock_guard lock(mutex);
        if (!count) count = inputs;
        said.notify_all();
    }

    static inline std::mutex mutex;
    static inline std::condition_variable said;
    static inline std::optional<long long> count;
    QtMessageHandler before_;
};

// While inputs come, their text goes to the file's thread inside the input
// that finds the last hand-over 200 ms old, with no timer of the
// recording's own: the event loop never runs here.
TEST_F(RecordReplay, TheTextGoesOverWithTheInputThatFindsItsTimeCome) {
    struct Case {
        int tickApartMs;
        long long firstHeld;  // the start and the ticks up to the 200th ms
    };
    constexpr Case kCases[] = {{100, 3}, {50, 5}, {70, 4}, {250, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.tickApartMs);
        auto now = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
        FirstHeldCount held;
        startGame({}, [now] { return *now; });
        platform->start();
        for (int i = 0; i < 6; ++i) {
            *now += std::chrono::milliseconds(c.tickApartMs);
            platform->tick(ClockId::TitleTimer1);
        }
        EXPECT_EQ(held.await(), c.firstHeld);
        stopRecording();
    }
}

std::vector<std::string> warnings;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type != QtDebugMsg && type != QtInfoMsg) warnings.push_back(text.toStdString());
}

// Waits add up past what a timer takes; the replay waits on, in turns.
TEST_F(RecordReplay, TheWindowReplayKeepsWaitsLongerThanATimerTakes) {
    std::istringstream recording("wait 2147483647\nwait 2147483647\nstart\n");
    ReplayPlayer::check(recording);
    recording.clear();
    recording.seekg(0);
    TempFolder replayFolder;
    DrawQueue draws;
    FileScoreStore replayStore(replayFolder.path() / "zpom.ini");
    SilentClocks silent;
    QtPlatform replay({silent, draws, fakes, fakes, help, replayStore});
    replay.followReplay();
    ReplayPlayer player(replay, draws, replayFolder.path() / "zpom.ini", recording);
    warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepWarning);
    player.start();
    QCoreApplication::processEvents();
    qInstallMessageHandler(before);
    EXPECT_EQ(warnings, std::vector<std::string>{});
    EXPECT_FALSE(replay.game().world().title.isOpen()) << "the start came before its wait";
}

}  // namespace
}  // namespace zzp::test
