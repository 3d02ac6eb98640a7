// SPDX-License-Identifier: MIT

#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <stdexcept>
#include <string>

#include "core/game_state.h"
#include "ui/windows/entry_window.h"
#include "ui/windows/main_window.h"
#include "ui/windows/play_field_view.h"
#include "ui/windows/sprite_layer.h"
#include "ui/windows/title_window.h"

namespace zzp::test {

// The windows and their controls as a player finds them on the screen: by
// their kind and the names the design gives them, not through the game's
// own handles on them.

// The window of this kind on the screen now, or null.
template <typename Window>
Window* shownWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget); window != nullptr && !window->isHidden()) return window;
    }
    return nullptr;
}

template <typename Widget>
Widget& child(QWidget& window, const char* name) {
    auto* widget = window.findChild<Widget*>(QLatin1String(name));
    if (widget == nullptr) throw std::runtime_error(std::string("no control named ") + name);
    return *widget;
}

inline QLineEdit& nameBox(EntryWindow& entry) { return child<QLineEdit>(entry, "Text1"); }
inline QPushButton& okButton(EntryWindow& entry) { return child<QPushButton>(entry, "Command1"); }
inline PlayFieldView& playField(MainWindow& window) { return child<PlayFieldView>(window, "Picture1"); }

// The pictures on the main window's field.
inline SpriteLayer& fieldSprites(MainWindow& window) {
    auto* sprites = playField(window).findChild<SpriteLayer*>();
    if (sprites == nullptr) throw std::runtime_error("no pictures on the field");
    return *sprites;
}

// The design stacks the player's ball right above the twelve obstacles.
inline constexpr int kPlayerBallPicture = kObstacles;

}  // namespace zzp::test
