// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace zzp {

// The game's own texts, shown to the player as they stand.
inline constexpr std::string_view kCrLf = "\r\n";
inline constexpr std::string_view kLostHead = "ミス!!!   合計点は";
inline constexpr std::string_view kLostTail = "点です。\r\n         再度ゲームをする時はＦ３かクリアを押して下さい。";
inline constexpr std::string_view kScoreHead = "得点は、";
inline constexpr std::string_view kFewerBallsTail =
    "点です。\r\n   ボールが減ります。Ｆ２かはじめボタンを押すと開始します。";
inline constexpr std::string_view kMoreBallsTail =
    "点です。\r\n   ボールが増えます。Ｆ２かはじめボタンを押すと開始します。";
inline constexpr std::string_view kRoundEndError = "エラーです。";
inline constexpr std::string_view kError = "エラー";
inline constexpr std::string_view kSaveFailed =
    "得点ファイル「zpom.ini」に書き込めませんでした。得点表はこのまま使えます。";
inline constexpr std::string_view kStartPrompt = "Ｆ２キーでゲームスタートです";
// Heads the reason a recording cannot be replayed.
inline constexpr std::string_view kReplayRefused = "記録を再生できません。\n";

}  // namespace zzp
