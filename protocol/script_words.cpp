// SPDX-License-Identifier: MIT

#include "protocol/script_words.h"

#include <array>
#include <charconv>
#include <limits>
#include <string>

#include "protocol/script_error.h"

namespace zzp {
namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

bool plainByte(unsigned char byte) { return byte > ' ' && byte <= '~' && byte != '%'; }

int hexValue(char digit) {
    const auto at = kHexDigits.find(static_cast<char>(digit >= 'a' && digit <= 'f' ? digit - 'a' + 'A' : digit));
    if (at == std::string_view::npos) throw ScriptError("bad %XX escape");
    return static_cast<int>(at);
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::pair<std::string_view, std::string_view> firstWord(std::string_view text) {
    const auto space = text.find(' ');
    if (space == std::string_view::npos) return {text, {}};
    return {text.substr(0, space), text.substr(space + 1)};
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    text = trimmed(text);
    while (!text.empty()) {
        auto [word, rest] = firstWord(text);
        out.push_back(word);
        text = trimmed(rest);
    }
    return out;
}

void expectNoArgs(std::string_view command, std::string_view args) {
    if (!trimmed(args).empty()) throw ScriptError(std::string(command) + " takes no arguments");
}

int parseInt(std::string_view command, std::string_view args) {
    const std::string_view text = trimmed(args);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || end != text.data() + text.size() || error == std::errc::invalid_argument) {
        throw ScriptError(std::string(command) + " needs one whole number");
    }
    if (error == std::errc::result_out_of_range) {
        const bool negative = text.front() == '-';
        const int bound = negative ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
        throw ScriptError(std::string(command) + " needs a number no " + (negative ? "smaller" : "larger") + " than " +
                          std::to_string(bound));
    }
    return value;
}

double parseDouble(std::string_view text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        throw ScriptError("not a number: " + std::string(text));
    }
    return value;
}

std::string doubleWord(double value) {
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::vector<double> parseDraws(std::string_view args) {
    const auto values = words(args);
    if (values.empty()) throw ScriptError("rand needs at least one draw");
    std::vector<double> draws;
    for (const std::string_view text : values) {
        const double value = parseDouble(text);
        if (!(value >= 0.0 && value < 1.0)) throw ScriptError("a draw lies in [0, 1): " + std::string(text));
        draws.push_back(value);
    }
    return draws;
}

std::string encodeBytes(std::string_view bytes) {
    std::string out;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (plainByte(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHexDigits[byte >> 4];
            out += kHexDigits[byte & 0xF];
        }
    }
    return out;
}

std::string decodeBytes(std::string_view word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            out += word[i];
            continue;
        }
        if (i + 2 >= word.size()) throw ScriptError("bad %XX escape");
        out += static_cast<char>(hexValue(word[i + 1]) * 16 + hexValue(word[i + 2]));
        i += 2;
    }
    return out;
}

}  // namespace zzp
