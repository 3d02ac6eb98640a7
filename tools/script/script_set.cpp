// SPDX-License-Identifier: MIT

#include "tools/script/script_set.h"

#include <charconv>
#include <limits>
#include <string>

#include "core/clock.h"
#include "tools/script/script_runner.h"

namespace zzp {
namespace {

// NAME, NAME(i) or NAME(i).prop
struct ValueName {
    std::string_view base;
    std::optional<int> index;
    std::string_view property;
};

[[noreturn]] void fail(const std::string& what) { throw ScriptError(what); }

template <typename Number>
Number parseNumber(std::string_view text, const char* what) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        fail(std::string("not ") + what + ": " + std::string(text));
    }
    return value;
}

ValueName parseName(std::string_view name) {
    ValueName parsed{};
    if (const auto dot = name.find('.'); dot != std::string_view::npos) {
        parsed.property = name.substr(dot + 1);
        name = name.substr(0, dot);
    }
    if (const auto open = name.find('('); open != std::string_view::npos) {
        if (name.back() != ')') fail("bad name: " + std::string(name));
        parsed.index = parseNumber<int>(name.substr(open + 1, name.size() - open - 2), "an index");
        name = name.substr(0, open);
    }
    parsed.base = name;
    return parsed;
}

std::int16_t parse16(std::string_view text) { return parseNumber<std::int16_t>(text, "a 16-bit integer"); }

bool parseBool(std::string_view text) {
    const int value = parseNumber<int>(text, "0 or 1");
    if (value != 0 && value != 1) fail("not 0 or 1: " + std::string(text));
    return value == 1;
}

float parsePosition(std::string_view text) {
    // from_chars for floating point is in libstdc++ 11 and later.
    return parseNumber<float>(text, "a number");
}

template <typename Array>
auto& element(Array& array, const ValueName& name) {
    if (!name.index || *name.index < 0 || *name.index >= static_cast<int>(array.size())) {
        fail("index out of range: " + std::string(name.base));
    }
    return array[static_cast<std::size_t>(*name.index)];
}

MainWindowModel& form(World& world) {
    if (!world.main) fail("the main window is not open");
    return *world.main;
}

void setSprite(Sprite& sprite, const ValueName& name, std::string_view value, bool positionOnly) {
    if (name.property == "left") {
        sprite.left = parsePosition(value);
    } else if (name.property == "top") {
        sprite.top = parsePosition(value);
    } else if (name.property == "visible" && !positionOnly) {
        sprite.visible = parseBool(value);
    } else {
        fail("unknown property: " + std::string(name.property));
    }
}

Clock* mainClockNamed(MainWindowModel& f, std::string_view base) {
    for (Clock* clock : {&f.timer1, &f.timer2, &f.timer3}) {
        if (clockName(clock->id()) == base) return clock;
    }
    return nullptr;
}

bool setStateValue(World& world, const ValueName& name, std::string_view value) {
    GameState& s = world.state;
    for (const GameStateField& field : kGameStateFields) {
        if (name.base == field.name && !name.index) {
            s.*field.member = parse16(value);
            return true;
        }
    }
    if (name.base == "totalScore" && !name.index) {
        s.totalScore = parseNumber<std::int32_t>(value, "a 32-bit integer");
    } else if (name.base == "ballDir") {
        element(s.ballDir, name) = parse16(value);
    } else if (name.base == "ballDx") {
        element(s.ballDx, name) = parse16(value);
    } else if (name.base == "ballDy") {
        element(s.ballDy, name) = parse16(value);
    } else if (name.base == "soundOff") {
        world.globals.soundOff = parse16(value);
    } else if (name.base == "pendingScore") {
        world.globals.pendingScore = parse16(value);
    } else if (name.base == "pendingRank") {
        world.globals.pendingRank = parse16(value);
    } else {
        return false;
    }
    return true;
}

void setControlValue(World& world, const ValueName& name, std::string_view value) {
    MainWindowModel& f = form(world);
    if (name.base == "Image1" && name.property == "visible") {
        element(f.lamps, name).visible = parseBool(value);
    } else if (name.base == "Image2") {
        setSprite(element(f.targets, name), name, value, false);
    } else if (name.base == "Image3" && !name.index) {
        setSprite(f.playerBall, name, value, false);
    } else if (name.base == "Image4") {
        setSprite(element(f.obstacles, name), name, value, true);
    } else if (Clock* clock = mainClockNamed(f, name.base); clock && !name.index && name.property == "enabled") {
        clock->setEnabled(parseBool(value));
    } else {
        fail("unknown name: " + std::string(name.base));
    }
}

}  // namespace

void setNamedValue(World& world, std::string_view name, std::string_view value) {
    const ValueName parsed = parseName(name);
    if (parsed.property.empty() && setStateValue(world, parsed, value)) return;
    setControlValue(world, parsed, value);
}

}  // namespace zzp
