// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zzp {

enum class MenuCommand { Start, Clear, End, SoundOn, SoundOff, HelpContents, Version };

inline constexpr std::size_t kMenuCommands = static_cast<std::size_t>(MenuCommand::Version) + 1;

// One entry of the main window's menu tree, in the order it is shown; "&"
// marks the access key. Items belong to the last bar entry (or submenu) above
// them; depth 2 marks the items of the sound submenu.
struct MenuEntry {
    std::string_view name;
    std::string_view caption;
    int depth;
    std::optional<MenuCommand> command;
};

inline constexpr std::array<MenuEntry, 13> kMenuTree{{
    {"mnuGame", "ゲーム (&G)", 0, std::nullopt},
    {"mnuStart", "はじめ (&S)", 1, MenuCommand::Start},
    {"mnuClar", "クリア (&C)", 1, MenuCommand::Clear},
    {"mnuA", "-", 1, std::nullopt},
    {"mnuEnd", "おわり (&X)", 1, MenuCommand::End},
    {"mnuOption", "オプション (&O)", 0, std::nullopt},
    {"mnuSound", "サウンド (&S)", 1, std::nullopt},
    {"mnuAri", "あり", 2, MenuCommand::SoundOn},
    {"mnuNasi", "なし", 2, MenuCommand::SoundOff},
    {"mnuHelp", "ヘルプ (&H)", 0, std::nullopt},
    {"mnuMoku", "目次 (&C)", 1, MenuCommand::HelpContents},
    {"mnuB", "-", 1, std::nullopt},
    {"mnuBazyon", "バージョン情報 (&A)", 1, MenuCommand::Version},
}};

inline constexpr std::optional<MenuCommand> menuCommandNamed(std::string_view name) {
    for (const MenuEntry& entry : kMenuTree) {
        if (entry.name == name) return entry.command;
    }
    return std::nullopt;
}

}  // namespace zzp
