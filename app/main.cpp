// SPDX-License-Identifier: MIT

#include <pwd.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <istream>
#include <optional>
#include <vector>

#include "app/command_line.h"
#include "app/fresh_start.h"
#include "core/help_and_exit.h"
#include "core/messages.h"
#include "core/version.h"
#include "protocol/draw_queue.h"
#include "protocol/script_error.h"
#include "protocol/script_file.h"
#include "scores/file_score_store.h"
#include "scores/score_file_syntax.h"
#include "scores/unsaved_score_store.h"
#include "ui/clocks/clock_seeded_random.h"
#include "ui/clocks/qt_clocks.h"
#include "ui/clocks/silent_clocks.h"
#include "ui/ports/help_desk.h"
#include "ui/ports/message_box_port.h"
#include "ui/ports/pulse_sound_port.h"
#include "ui/ports/qt_platform.h"
#include "ui/recording/game_recorder.h"
#include "ui/recording/recording_file.h"
#include "ui/recording/replay_player.h"
#include "ui/session/data_folder.h"
#include "ui/session/launch_token.h"
#include "ui/session/session_platform.h"
#include "ui/session/single_instance.h"
#include "ui/session/termination_signals.h"
#include "ui/session/toolkit_translation.h"
#include "ui/session/user_home.h"
#include "ui/windows/game_font.h"
#include "ui/windows/window_scale.h"

namespace {

std::filesystem::path localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

using DataFolders = std::vector<std::filesystem::path>;

// The table is kept per user, so it is the same whatever folder the game is
// started from; without a home, in the current folder as in the classic game.
// A folder that cannot be made shows up as a failed save.
std::filesystem::path scoreFile(bool homeKnown) {
    const QString folder =
        homeKnown ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : QDir::currentPath();
    if (!QDir().mkpath(folder)) qWarning("zingzingpom: cannot make the folder %s", qPrintable(folder));
    return localPath(folder) / zzp::kScoreFileName;
}

// The per-user state folder: $XDG_STATE_HOME (a whole path, see ensureHome),
// or ~/.local/state; without a home, the current folder.
std::filesystem::path recordingFolder(bool homeKnown) {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty()) {
        state = homeKnown ? QDir::homePath() + QStringLiteral("/.local/state") : QDir::currentPath();
    }
    return localPath(state) / "zingzingpom";
}

// The help file's own folder: it is looked for apart from the sounds.
std::filesystem::path helpFolder(const DataFolders& data) {
    return zzp::findDataFile(zzp::kHelpFileName, data).parent_path();
}

// A line for stderr, when there is one.
void sayNotice(const QString& notice) {
    if (!notice.isEmpty()) std::fprintf(stderr, "%s\n", notice.toLocal8Bit().constData());
}

// One copy of the game plays at a time; a later one brings it to the front.
// Gives the exit status when another copy already plays.
std::optional<int> exitStatus(zzp::SingleInstance::Claim claim, zzp::MessagePort& messages) {
    switch (claim) {
        case zzp::SingleInstance::Claim::First:
            return std::nullopt;
        case zzp::SingleInstance::Claim::Later:
            return 0;
        case zzp::SingleInstance::Claim::NoAnswer:
            messages.showMessage(zzp::kRunningCopyDoesNotAnswer);
            return 1;
        case zzp::SingleInstance::Claim::Unguarded:
            messages.showMessage(zzp::kPlayingWithoutSaving);
            return std::nullopt;
    }
    return std::nullopt;
}

// When the display goes away, Qt ends the program with exit(), which runs no
// destructor of play()'s; the recording is finished from here then.
zzp::GameRecorder* recorderAtExit = nullptr;

void finishRecordingAtExit() {
    if (recorderAtExit != nullptr) recorderAtExit->finish();
}

class FinishedAtExit {
public:
    explicit FinishedAtExit(zzp::GameRecorder* recorder) {
        static const bool registered = std::atexit(finishRecordingAtExit) == 0;
        if (registered) recorderAtExit = recorder;
    }
    ~FinishedAtExit() { recorderAtExit = nullptr; }
    FinishedAtExit(const FinishedAtExit&) = delete;
    FinishedAtExit& operator=(const FinishedAtExit&) = delete;
};

int play(const DataFolders& data, bool record, bool homeKnown, const zzp::LaunchToken& launch) {
    zzp::MessageBoxPort messages;
    const std::filesystem::path scores = scoreFile(homeKnown);
    // The lock guards the table, so it lies beside it.
    zzp::SingleInstance instance(scores.parent_path(), launch);
    const zzp::SingleInstance::Claim claim = instance.claim();
    if (const auto status = exitStatus(claim, messages)) return *status;
    zzp::PulseSoundPort sound(data);
    zzp::ClockSeededRandom random;
    zzp::HelpDesk help(helpFolder(data));
    zzp::FileScoreStore file(scores);
    // Without the lock another copy may play on the same table.
    zzp::UnsavedScoreStore unsaved(file);
    zzp::ScoreStore& store =
        claim == zzp::SingleInstance::Claim::Unguarded ? static_cast<zzp::ScoreStore&>(unsaved) : file;
    // The recorder stands between the game and its draws and score file.
    std::optional<zzp::RecordingFile> recording;
    std::optional<zzp::GameRecorder> recorder;
    if (record) {
        recording.emplace(recordingFolder(homeKnown), zzp::RecordingFile::nameForNow());
        recorder.emplace(random, store, *recording);
    }
    const FinishedAtExit finishedAtExit(recorder ? &*recorder : nullptr);
    zzp::RandomSource& draws = recorder ? static_cast<zzp::RandomSource&>(*recorder) : random;
    zzp::ScoreStore& table = recorder ? static_cast<zzp::ScoreStore&>(*recorder) : store;
    zzp::QtClocks clocks;
    zzp::QtPlatform platform({clocks, draws, sound, messages, help, table});
    if (recorder) platform.setInputTap(&*recorder);
    QObject::connect(&clocks, &zzp::QtClocks::ticked, &platform, &zzp::QtPlatform::tick);
    QObject::connect(&platform, &zzp::QtPlatform::programEnded, qApp, &QApplication::quit);
    QObject::connect(&instance, &zzp::SingleInstance::laterCopyStarted, &platform, &zzp::QtPlatform::bringToFront);
    platform.start();
    return QApplication::exec();
}

// A recording that cannot be read is reported on standard error and to the
// player, in the game's language.
int refuseReplay(const QString& file, const std::string& why) {
    std::cerr << "zingzingpom: " << qPrintable(file) << ": " << why << '\n';
    QMessageBox::critical(
        nullptr, QStringLiteral("Zing!Zing!Pom"),
        QString::fromUtf8(zzp::kReplayRefused.data(), static_cast<qsizetype>(zzp::kReplayRefused.size())) +
            QString::fromStdString(why));
    return 2;
}

// The recorded run in the window at its own pace. Its score file lives in a
// folder of its own, so the player's table is never written. The recording
// is checked whole first, so one it cannot play is refused before any window
// opens; it is then read again as it plays.
int replay(const DataFolders& data, const QString& file) {
    std::optional<zzp::ScriptFile> recording;
    try {
        recording.emplace(localPath(file));
        zzp::ReplayPlayer::check(recording->stream());
    } catch (const zzp::ScriptError& error) {
        return refuseReplay(file, error.what());
    }
    std::istream& in = recording->stream();
    in.clear();
    if (!in.seekg(0)) return refuseReplay(file, "cannot read it again from its start");
    const QTemporaryDir folder;
    if (!folder.isValid()) return refuseReplay(file, "cannot make a folder for its score file");
    const std::filesystem::path scores = localPath(folder.path()) / zzp::kScoreFileName;
    zzp::PulseSoundPort sound(data);
    zzp::DrawQueue draws;
    zzp::MessageBoxPort messages(zzp::MessageBoxPort::Mode::ShowOnly);
    zzp::HelpDesk help(helpFolder(data));
    zzp::FileScoreStore store(scores);
    zzp::SilentClocks clocks;
    zzp::QtPlatform platform({clocks, draws, sound, messages, help, store});
    platform.followReplay();
    zzp::ReplayPlayer player(platform, draws, scores, in);
    QObject::connect(&platform, &zzp::QtPlatform::programEnded, qApp, &QApplication::quit);
    QObject::connect(&player, &zzp::ReplayPlayer::refused, qApp,
                     [&file](const QString& why) { QApplication::exit(refuseReplay(file, why.toStdString())); });
    // From inside the event loop, so a refusal can end it.
    QTimer::singleShot(0, &player, &zzp::ReplayPlayer::start);
    return QApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    // With shared memory, Qt waits for the X server to finish with each frame
    // before it may draw the next into the same area; the game's frames are
    // small, and sending them down the connection costs less than that wait.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    if (const QByteArray platform = zzp::platformFor(zzp::SessionEnvironment::ofThisProcess()); !platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform);
    }
    QApplication::setApplicationName(QStringLiteral("zingzingpom"));
    QApplication::setApplicationVersion(QString::fromLatin1(zzp::kVersion));
    const zzp::CommandLine options(zzp::programArguments(argc, argv));
    const bool homeKnown = zzp::ensureHome(::getpwuid(::getuid()), std::cerr);
    const zzp::LaunchToken launch = zzp::LaunchToken::ofThisProcess();
    const zzp::FreshStart start(argc, argv, launch);
    QApplication app(argc, argv);
    // Qt reads the scale once, as it starts: a window larger than the screen
    // at the scale asked needs a start at a smaller one.
    if (const std::optional<double> factor = zzp::scaleFactorToFit()) {
        start.againAtScale(*factor, "the main window does not fit the screen at the scale asked");
    }
    // The desktop entry and the metadata carry the same id, so the desktop
    // matches the window to its entry and icon.
    QApplication::setDesktopFileName(QStringLiteral(ZZP_APP_ID));
    // The game still runs without a Japanese font or Qt's Japanese texts, but
    // its player is told why the text is boxes or English.
    sayNotice(zzp::missingJapaneseFontNotice());
    const zzp::ToolkitTranslation toolkitTexts;
    sayNotice(toolkitTexts.missingNotice());
    // Only the game's exit sequence ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // A logout, a shutdown or Ctrl+C ends the game at once, its recording
    // finished: every event loop ends (quit() would first ask each window to
    // close, and the game's windows answer a close with its exit sequence).
    zzp::TerminationSignals termination;
    QObject::connect(&termination, &zzp::TerminationSignals::arrived, qApp, [] { QCoreApplication::exit(); });
    const DataFolders data = zzp::dataFolders();
    const auto replayFile = options.replayFile();
    const int status = replayFile ? replay(data, *replayFile) : play(data, options.recordsTheRun(), homeKnown, launch);
    termination.endAsCaught();
    // Qt's Wayland plugin (6.4 and 6.8 alike) can deadlock as the application
    // object takes down its display connection: its event thread waits on a
    // read the main thread never ends, and the game hangs with no window
    // left. Everything of the game's is written and closed by now, so on
    // Wayland the process ends here, without that teardown.
    if (QApplication::platformName() == QLatin1String("wayland")) std::exit(status);
    return status;
}
