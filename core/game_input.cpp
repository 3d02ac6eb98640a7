// SPDX-License-Identifier: MIT

#include "core/game_input.h"

namespace zzp {

void applyInput(Game& game, const GameInput& input) {
    using Kind = GameInput::Kind;
    switch (input.kind) {
        case Kind::Start:
            return game.start();
        case Kind::TitleClose:
            return game.titleClose();
        case Kind::Load:
            return game.showMain();
        case Kind::Key:
            return game.keyDown(input.code);
        case Kind::KeyUp:
            return game.keyUp(input.code);
        case Kind::Mouse:
            return game.mouseOnPlayerBall(input.code);
        case Kind::Menu:
            return game.menu(input.menu);
        case Kind::Tick:
            return game.tick(input.clock);
        case Kind::Entry:
            return game.entryOk(input.name);
        case Kind::EntryClose:
            return game.entryClose();
        case Kind::Close:
            return game.closeMain();
    }
}

}  // namespace zzp
