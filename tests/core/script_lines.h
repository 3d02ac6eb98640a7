// SPDX-License-Identifier: MIT

#pragma once

#include <string>

#include "core/clock.h"
#include "core/key_codes.h"
#include "core/menu_command.h"
#include "core/mouse_buttons.h"
#include "protocol/input_line.h"

namespace zzp::test {

// One input as a script line, written from the game's own constants by the
// protocol's own writer; the `…Line` forms have no line end.
template <typename Set>
std::string lineOf(GameInput::Kind kind, Set set) {
    GameInput input;
    input.kind = kind;
    set(input);
    return inputLine(input);
}

inline std::string keyLine(int code) {
    return lineOf(GameInput::Kind::Key, [&](GameInput& in) { in.code = code; });
}
inline std::string keyUpLine(int code) {
    return lineOf(GameInput::Kind::KeyUp, [&](GameInput& in) { in.code = code; });
}

inline std::string key(int code) { return keyLine(code) + '\n'; }
inline std::string keyUp(int code) { return keyUpLine(code) + '\n'; }
inline std::string mouse(int button) {
    return lineOf(GameInput::Kind::Mouse, [&](GameInput& in) { in.code = button; }) + '\n';
}
inline std::string tick(ClockId clock) {
    return lineOf(GameInput::Kind::Tick, [&](GameInput& in) { in.clock = clock; }) + '\n';
}
inline std::string menu(MenuCommand command) {
    return lineOf(GameInput::Kind::Menu, [&](GameInput& in) { in.menu = command; }) + '\n';
}

}  // namespace zzp::test
