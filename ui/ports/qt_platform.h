// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

#include "core/game.h"
#include "core/game_input.h"
#include "core/message_port.h"
#include "core/random_source.h"
#include "core/sound_port.h"
#include "core/window_port.h"
#include "scores/score_store.h"
#include "ui/clocks/platform_clocks.h"
#include "ui/ports/help_desk.h"
#include "ui/recording/input_tap.h"
#include "ui/session/launch_token.h"
#include "ui/x11/windows_to_front.h"

namespace zzp {

class EntryWindow;
class MainWindow;
class TitleWindow;

// The ports the platform does not make itself, so that a test can hand in
// its own: with its own clocks a test gives every tick itself.
struct PlatformPorts {
    PlatformClocks& clocks;
    RandomSource& random;
    SoundPort& sound;
    MessagePort& messages;
    HelpDesk& help;
    ScoreStore& scores;
};

// The game on the desktop: it owns the game and its windows, forwards every
// window event and clock tick to the game and then brings the windows up to
// date with the game's model.
class QtPlatform : public QObject, public WindowPort {
    Q_OBJECT

public:
    explicit QtPlatform(PlatformPorts ports);
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // Program start: the title window opens.
    void start();
    // One tick of a clock; whoever runs the clocks calls it.
    void tick(ClockId id);
    // Every input goes to the game through here, then the windows follow.
    void deliver(const GameInput& input);
    // The tap hears every input from now on; null for none.
    void setInputTap(InputTap* tap) { tap_ = tap; }
    // A replay delivers every input from now on: the keyboard and the mouse
    // no longer reach the game, and closing the main window only ends the
    // program. Its clocks are to give no ticks either.
    void followReplay() { replaying_ = true; }

    Game& game() { return game_; }

    void centreMainWindow() override;
    void showMainWindow() override;
    void showTitleWindow() override;
    void closeTitleWindow() override;
    void openEntryWindow() override;
    void closeEntryWindow() override;
    void endProgram() override;
    // A later copy of the game was started: the player is shown this one,
    // on behalf of what the later copy's launcher gave it.
    void bringToFront(const LaunchToken& launch);

signals:
    // The exit sequence has run; the program is to end now.
    void programEnded();

private:
    // An input from the windows, which a replay ignores.
    void fromDesktop(const GameInput& input);
    void sync();
    MainWindow& ensureMainWindow();

    HelpDesk& help_;
    PlatformClocks& clocks_;
    Game game_;
    std::unique_ptr<MainWindow> main_;
    QPointer<TitleWindow> title_;
    QPointer<EntryWindow> entry_;
    WindowsToFront front_;
    InputTap* tap_ = nullptr;
    bool replaying_ = false;
};

}  // namespace zzp
