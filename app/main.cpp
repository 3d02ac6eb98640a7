// SPDX-License-Identifier: MIT

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cstdio>
#include <filesystem>

#include "app/command_line.h"
#include "core/version.h"
#include "scores/file_score_store.h"
#include "ui/clock_seeded_random.h"
#include "ui/data_folder.h"
#include "ui/game_font.h"
#include "ui/help_desk.h"
#include "ui/message_box_port.h"
#include "ui/pulse_sound_port.h"
#include "ui/qt_clocks.h"
#include "ui/qt_platform.h"

namespace {

// The table is kept per user, so it is the same whatever folder the game is
// started from. A folder that cannot be made shows up as a failed save.
std::filesystem::path scoreFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!QDir().mkpath(folder)) qWarning("zingzingpom: cannot make the folder %s", qPrintable(folder));
    return std::filesystem::path(QFile::encodeName(folder).toStdString()) / "zpom.ini";
}

}  // namespace

int main(int argc, char** argv) {
    // With shared memory, Qt waits for the X server to finish with each frame
    // before it may draw the next into the same area; the game's frames are
    // small, and sending them down the connection costs less than that wait.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
    QApplication::setApplicationName(QStringLiteral("zingzingpom"));
    QApplication::setApplicationVersion(QString::fromLatin1(zzp::kVersion));
    const zzp::CommandLine options(zzp::programArguments(argc, argv));
    QApplication app(argc, argv);
    // The desktop entry and the metadata carry the same id, so the desktop
    // matches the window to its entry and icon.
    QApplication::setDesktopFileName(QStringLiteral(ZZP_APP_ID));
    // The game still runs without a Japanese font, but its player is told why the text is boxes.
    if (const QString notice = zzp::missingJapaneseFontNotice(); !notice.isEmpty()) {
        std::fprintf(stderr, "%s\n", notice.toLocal8Bit().constData());
    }
    // Only the game's exit sequence ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    const std::filesystem::path data = zzp::dataFolder();
    zzp::PulseSoundPort sound(data);
    zzp::ClockSeededRandom random;
    zzp::MessageBoxPort messages;
    zzp::HelpDesk help(data);
    zzp::FileScoreStore scores(scoreFile());
    zzp::QtClocks clocks;
    zzp::QtPlatform platform({clocks, random, sound, messages, help, scores});
    QObject::connect(&clocks, &zzp::QtClocks::ticked, &platform, &zzp::QtPlatform::tick);
    QObject::connect(&platform, &zzp::QtPlatform::programEnded, &app, &QApplication::quit);
    platform.start();
    return QApplication::exec();
}
