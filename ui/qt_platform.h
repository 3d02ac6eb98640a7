// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

#include "core/game.h"
#include "core/message_port.h"
#include "core/random_source.h"
#include "core/sound_port.h"
#include "core/window_port.h"
#include "scores/score_store.h"
#include "ui/help_desk.h"
#include "ui/platform_clocks.h"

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

    Game& game() { return game_; }
    // Null until the title window first closes.
    MainWindow* mainWindow() const { return main_.get(); }
    // Null while the window is closed.
    TitleWindow* titleWindow() const;
    EntryWindow* entryWindow() const;

    void centreMainWindow() override;
    void showMainWindow() override;
    void showTitleWindow() override;
    void closeTitleWindow() override;
    void openEntryWindow() override;
    void closeEntryWindow() override;
    void endProgram() override;

signals:
    // The exit sequence has run; the program is to end now.
    void programEnded();

private:
    template <typename Event>
    void forward(Event event);
    void sync();
    MainWindow& ensureMainWindow();
    void mainKeyDown(int code);

    HelpDesk& help_;
    PlatformClocks& clocks_;
    Game game_;
    std::unique_ptr<MainWindow> main_;
    QPointer<TitleWindow> title_;
    QPointer<EntryWindow> entry_;
    // The frame is known only once the window is on screen.
    bool centreWhenShown_ = false;
};

}  // namespace zzp
