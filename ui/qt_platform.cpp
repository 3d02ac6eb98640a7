// SPDX-License-Identifier: MIT

#include "ui/qt_platform.h"

#include "core/key_codes.h"
#include "core/player_ball.h"
#include "ui/entry_window.h"
#include "ui/main_window.h"
#include "ui/title_window.h"

namespace zzp {
namespace {

constexpr int kMainWindowHelpTopic = 3;

// A window closed from inside one of its own handlers may only go once the
// handler has returned.
template <typename Window>
void retire(QPointer<Window>& window) {
    if (window) {
        window->hide();
        window->deleteLater();
    }
    window = nullptr;
}

}  // namespace

QtPlatform::QtPlatform(PlatformPorts ports)
    : help_(ports.help),
      clocks_(ports.clocks),
      game_(Ports{clocks_, ports.random, ports.sound, ports.messages, ports.help, *this, ports.scores}) {}

QtPlatform::~QtPlatform() {
    delete title_.data();
    delete entry_.data();
}

TitleWindow* QtPlatform::titleWindow() const { return title_.data(); }

EntryWindow* QtPlatform::entryWindow() const { return entry_.data(); }

void QtPlatform::start() {
    forward([this] { game_.start(); });
}

void QtPlatform::tick(ClockId id) {
    forward([this, id] { game_.tick(id); });
}

template <typename Event>
void QtPlatform::forward(Event event) {
    event();
    sync();
}

void QtPlatform::sync() {
    const World& world = game_.world();
    if (main_ && world.main) main_->sync(*world.main);
    if (title_) title_->sync(world.title);
    // The player's-ball clock ticks idly from the window's start until the
    // first shot ends; parked meanwhile, it costs the waiting game nothing.
    clocks_.park(ClockId::Timer3, shotClockIdle(world));
}

MainWindow& QtPlatform::ensureMainWindow() {
    if (main_) return *main_;
    main_ = std::make_unique<MainWindow>();
    MainWindow* window = main_.get();
    connect(window, &MainWindow::keyDown, this, &QtPlatform::mainKeyDown);
    connect(window, &MainWindow::keyUp, this, [this](int code) { forward([this, code] { game_.keyUp(code); }); });
    connect(window, &MainWindow::menuChosen, this,
            [this](MenuCommand command) { forward([this, command] { game_.menu(command); }); });
    connect(window, &MainWindow::playerBallPressed, this,
            [this](int button) { forward([this, button] { game_.mouseOnPlayerBall(button); }); });
    connect(window, &MainWindow::closing, this, [this] { forward([this] { game_.closeMain(); }); });
    return *main_;
}

// The game hears F1 like any key; the main window's help topic opens after.
void QtPlatform::mainKeyDown(int code) {
    forward([this, code] {
        game_.keyDown(code);
        if (code == kKeyF1) help_.showTopic(game_.world().helpFile, kMainWindowHelpTopic);
    });
}

void QtPlatform::centreMainWindow() {
    MainWindow& window = ensureMainWindow();
    window.centre();
    centreWhenShown_ = !window.isVisible();
}

void QtPlatform::showMainWindow() {
    MainWindow& window = ensureMainWindow();
    if (game_.world().main) window.sync(*game_.world().main);
    window.show();
    if (centreWhenShown_) window.centre();
    centreWhenShown_ = false;
    window.raise();
    window.activateWindow();
}

void QtPlatform::showTitleWindow() {
    if (!title_) {
        title_ = new TitleWindow();
        connect(title_.data(), &TitleWindow::closeRequested, this, [this] { forward([this] { game_.titleClose(); }); });
        title_->sync(game_.world().title);
        title_->placeOnScreen();
        title_->show();
    }
    title_->raise();
    title_->activateWindow();
}

void QtPlatform::closeTitleWindow() { retire(title_); }

// Each opening gets a fresh window with an empty name box.
void QtPlatform::openEntryWindow() {
    retire(entry_);
    entry_ = new EntryWindow();
    connect(entry_.data(), &EntryWindow::okClicked, this,
            [this](const QString& name) { forward([this, name] { game_.entryOk(name.toStdString()); }); });
    connect(entry_.data(), &EntryWindow::closeBoxClicked, this, [this] { forward([this] { game_.entryClose(); }); });
    entry_->open();
}

void QtPlatform::closeEntryWindow() { retire(entry_); }

void QtPlatform::endProgram() {
    clocks_.stopAll();
    retire(entry_);
    retire(title_);
    if (main_) main_->hide();
    emit programEnded();
}

}  // namespace zzp
