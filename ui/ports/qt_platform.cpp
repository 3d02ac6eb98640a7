// SPDX-License-Identifier: MIT

#include "ui/ports/qt_platform.h"

#include <QGuiApplication>

#include "core/key_codes.h"
#include "core/player_ball.h"
#include "ui/help/help_viewer.h"
#include "ui/windows/entry_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/title_window.h"

namespace zzp {
namespace {

constexpr int kMainWindowHelpTopic = 3;

using Kind = GameInput::Kind;

GameInput input(Kind kind) {
    GameInput in;
    in.kind = kind;
    return in;
}

GameInput withCode(Kind kind, int code) {
    GameInput in = input(kind);
    in.code = code;
    return in;
}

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

void QtPlatform::start() { deliver(input(Kind::Start)); }

void QtPlatform::tick(ClockId id) {
    GameInput in = input(Kind::Tick);
    in.clock = id;
    deliver(in);
}

// The game hears F1 like any key; the main window's help topic opens after.
void QtPlatform::deliver(const GameInput& in) {
    if (tap_) tap_->received(in, game_.world());
    applyInput(game_, in);
    if (in.kind == Kind::Key && in.code == kKeyF1) help_.showTopic(game_.world().helpFile, kMainWindowHelpTopic);
    sync();
    if (tap_) tap_->handled(game_.world());
}

void QtPlatform::fromDesktop(const GameInput& in) {
    if (!replaying_) deliver(in);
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
    // The entry window, the help viewer and the message boxes carry the main
    // window's icon too. The title window, the only one before it, keeps off
    // the taskbar, so the picture is not read while the game starts.
    QGuiApplication::setWindowIcon(window->windowIcon());
    help_.placeViewerBeside(window);
    connect(window, &MainWindow::keyDown, this, [this](int code) { fromDesktop(withCode(Kind::Key, code)); });
    connect(window, &MainWindow::keyUp, this, [this](int code) { fromDesktop(withCode(Kind::KeyUp, code)); });
    connect(window, &MainWindow::menuChosen, this, [this](MenuCommand command) {
        GameInput in = input(Kind::Menu);
        in.menu = command;
        fromDesktop(in);
    });
    connect(window, &MainWindow::playerBallPressed, this,
            [this](int button) { fromDesktop(withCode(Kind::Mouse, button)); });
    connect(window, &MainWindow::closing, this, [this] {
        if (replaying_) {
            endProgram();
        } else {
            deliver(input(Kind::Close));
        }
    });
    return *main_;
}

void QtPlatform::centreMainWindow() { ensureMainWindow().centre(); }

void QtPlatform::showMainWindow() {
    MainWindow& window = ensureMainWindow();
    if (game_.world().main) window.sync(*game_.world().main);
    window.show();
    window.raise();
    window.activateWindow();
}

void QtPlatform::showTitleWindow() {
    if (!title_) {
        title_ = new TitleWindow();
        connect(title_.data(), &TitleWindow::closeRequested, this, [this] { fromDesktop(input(Kind::TitleClose)); });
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
    connect(entry_.data(), &EntryWindow::okClicked, this, [this](const QString& name) {
        GameInput in = input(Kind::Entry);
        in.name = name.toStdString();
        fromDesktop(in);
    });
    connect(entry_.data(), &EntryWindow::closeBoxClicked, this, [this] { fromDesktop(input(Kind::EntryClose)); });
    entry_->open();
}

void QtPlatform::closeEntryWindow() { retire(entry_); }

// Every open window comes up over the main window, the entry window over
// the rest of the game's own, a message box over all.
void QtPlatform::bringToFront(const LaunchToken& launch) {
    front_.bring({main_.get(), help_.engine().viewer(), title_.data(), entry_.data()}, launch);
}

void QtPlatform::endProgram() {
    clocks_.stopAll();
    retire(entry_);
    retire(title_);
    if (main_) main_->hide();
    emit programEnded();
}

}  // namespace zzp
