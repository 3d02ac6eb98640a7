// SPDX-License-Identifier: MIT

#pragma once

#include <QMainWindow>

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "core/game_state.h"
#include "core/main_window_model.h"
#include "core/menu_command.h"

class QAction;
class QCloseEvent;
class QLabel;
class QMenu;

namespace zzp {

class PlayFieldView;
class SpriteLayer;
class SpriteView;

inline constexpr std::size_t kBandLabels = 12;

// The window the game is played in: the score band, the indicator box and the
// black field with its sprites, all at fixed places, mirroring the model.
// Its controls carry the model's names ("Label2", "Image3", "mnuStart", ...).
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    MainWindow();

    // Moves, shows and rewrites only what changed since the last call.
    void sync(const MainWindowModel& model);
    // The whole frame goes to the middle of the screen.
    void centre();

    QAction& action(MenuCommand command) { return *actions_[static_cast<std::size_t>(command)]; }

signals:
    // Every key of the window, before the widget with the focus sees it.
    void keyDown(int code);
    void keyUp(int code);
    void menuChosen(zzp::MenuCommand command);
    // A mouse button on the player's ball: 1 left, 2 right, 4 middle.
    void playerBallPressed(int button);
    // The frame was closed by the user.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildScoreBand(QWidget& surface);
    void buildIndicatorBox(QWidget& surface);
    void buildField(QWidget& surface);
    void buildMenus();
    void addCommand(QMenu& menu, const MenuEntry& entry);
    void showText(std::size_t label, const std::string& shown);
    void showChecked(MenuCommand command, bool checked);

    std::array<QLabel*, kBandLabels> band_{};
    std::array<SpriteView*, kTargetBalls> lamps_{};
    PlayFieldView* field_ = nullptr;
    SpriteLayer* sprites_ = nullptr;
    // The pictures' indexes in sprites_.
    std::array<int, kTargetBalls> targets_{};
    std::array<int, kObstacles> obstacles_{};
    int playerBall_ = 0;
    QLabel* prompt_ = nullptr;
    std::array<QAction*, kMenuCommands> actions_{};
    // What the labels, the prompt and the check marks were last given, in the
    // model's terms: a tick compares the model with these, not with the
    // widgets, so a control that stays costs no call into the toolkit.
    std::array<std::string, kBandLabels> bandShown_{};
    float promptShown_ = kPromptShownTop;
    // Unknown once a click has toggled the mark itself.
    std::array<std::optional<bool>, kMenuCommands> checkShown_{};
};

}  // namespace zzp
