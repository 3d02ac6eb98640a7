// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zzp {

// The pieces a script line is read with; each throws ScriptError for text
// that is not what it reads.

std::string_view trimmed(std::string_view text);
// Splits off the first word; the rest keeps its inner spacing.
std::pair<std::string_view, std::string_view> firstWord(std::string_view text);
std::vector<std::string_view> words(std::string_view text);
void expectNoArgs(std::string_view command, std::string_view args);
int parseInt(std::string_view command, std::string_view args);
double parseDouble(std::string_view text);
// The shortest text parseDouble reads back as the same value, always with a
// dot: std::to_string and printf follow the locale's decimal comma, and the
// game runs in the player's locale.
std::string doubleWord(double value);
// The draws of a `rand` line, each in [0, 1).
std::vector<double> parseDraws(std::string_view args);

// Bytes as one word of printable ASCII: '%', space, control characters and
// every byte above 0x7E are written %XX.
std::string encodeBytes(std::string_view bytes);
std::string decodeBytes(std::string_view word);

}  // namespace zzp
