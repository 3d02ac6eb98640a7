// SPDX-License-Identifier: MIT

#include "protocol/input_line.h"

#include <array>
#include <cstddef>

#include "core/menu_command.h"
#include "protocol/script_error.h"
#include "protocol/script_words.h"

namespace zzp {
namespace {

using Kind = GameInput::Kind;

struct InputName {
    std::string_view command;
    Kind kind;
};

// In the order of the kinds, so a kind's command is found by its number.
constexpr auto kInputNames = std::to_array<InputName>({
    {"start", Kind::Start},
    {"titleclose", Kind::TitleClose},
    {"load", Kind::Load},
    {"key", Kind::Key},
    {"keyup", Kind::KeyUp},
    {"mouse", Kind::Mouse},
    {"menu", Kind::Menu},
    {"tick", Kind::Tick},
    {"entry", Kind::Entry},
    {"entryclose", Kind::EntryClose},
    {"close", Kind::Close},
});
static_assert(kInputNames.size() == kInputKinds, "a command for each kind of input");

constexpr bool inOrderOfKinds() {
    for (std::size_t i = 0; i < kInputNames.size(); ++i) {
        if (kInputNames[i].kind != static_cast<Kind>(i)) return false;
    }
    return true;
}
static_assert(inOrderOfKinds(), "the commands in the order of the kinds");

// Index i is the letter of ClockId i.
constexpr std::string_view kTickLetters = "123t";
static_assert(kTickLetters.size() == kClocks, "a letter for each clock");

std::optional<Kind> kindNamed(std::string_view command) {
    for (const InputName& entry : kInputNames) {
        if (entry.command == command) return entry.kind;
    }
    return std::nullopt;
}

std::string_view commandOf(Kind kind) { return kInputNames[static_cast<std::size_t>(kind)].command; }

std::string_view menuName(MenuCommand command) {
    for (const MenuEntry& entry : kMenuTree) {
        if (entry.command == command) return entry.name;
    }
    return {};
}

GameInput parseInputOfKind(Kind kind, std::string_view command, std::string_view args) {
    GameInput input;
    input.kind = kind;
    switch (kind) {
        case Kind::Key:
        case Kind::KeyUp:
        case Kind::Mouse:
            input.code = parseInt(command, args);
            break;
        case Kind::Menu: {
            const auto menu = menuCommandNamed(trimmed(args));
            if (!menu) throw ScriptError("unknown menu command: " + std::string(trimmed(args)));
            input.menu = *menu;
            break;
        }
        case Kind::Tick: {
            const auto clock = clockNamed(trimmed(args));
            if (!clock) throw ScriptError("unknown clock: " + std::string(trimmed(args)));
            input.clock = *clock;
            break;
        }
        case Kind::Entry:
            // The name is the rest of the line exactly as written after one space.
            input.name = std::string(args);
            break;
        default:
            expectNoArgs(command, args);
    }
    return input;
}

}  // namespace

std::optional<GameInput> parseInput(std::string_view command, std::string_view args) {
    const auto kind = kindNamed(command);
    if (!kind) return std::nullopt;
    return parseInputOfKind(*kind, command, args);
}

std::vector<ClockId> parseTicks(std::string_view args) {
    const std::string_view letters = trimmed(args);
    if (letters.empty()) throw ScriptError("ticks needs at least one clock letter");
    std::vector<ClockId> clocks;
    clocks.reserve(letters.size());
    for (const char letter : letters) {
        const auto clock = clockOfTickLetter(letter);
        if (!clock) throw ScriptError(std::string("unknown clock letter: ") + letter);
        clocks.push_back(*clock);
    }
    return clocks;
}

GameInput tickInput(ClockId clock) {
    GameInput tick;
    tick.kind = Kind::Tick;
    tick.clock = clock;
    return tick;
}

std::string inputLine(const GameInput& input) {
    std::string line(commandOf(input.kind));
    switch (input.kind) {
        case Kind::Key:
        case Kind::KeyUp:
        case Kind::Mouse:
            return line + ' ' + std::to_string(input.code);
        case Kind::Menu:
            return line + ' ' + std::string(menuName(input.menu));
        case Kind::Tick:
            return line + ' ' + std::string(clockName(input.clock));
        case Kind::Entry:
            return line + ' ' + input.name;
        default:
            return line;
    }
}

char tickLetter(ClockId clock) { return kTickLetters[static_cast<std::size_t>(clock)]; }

std::optional<ClockId> clockOfTickLetter(char letter) {
    const auto at = kTickLetters.find(letter);
    if (at == std::string_view::npos) return std::nullopt;
    return static_cast<ClockId>(at);
}

}  // namespace zzp
