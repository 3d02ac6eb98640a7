// SPDX-License-Identifier: MIT

#include "ui/session/launch_token.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace zzp {
namespace {

// Launchers' ids and tokens are a few dozen characters.
constexpr std::size_t kLongestValue = 200;
constexpr char kSeparator = '\t';
constexpr std::string_view kTimeMark = "_TIME";

bool usable(std::string_view value) {
    // The cast keeps UTF-8 bytes from 0x80 up, negative where char is signed, from counting as
    // control characters.
    return value.size() <= kLongestValue &&
           std::ranges::none_of(value, [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7f; });
}

// An unusable value is dropped whole, never cut short, and reads like one that was not set.
std::string ifUsable(std::string_view value) { return usable(value) ? std::string(value) : std::string(); }

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? ifUsable(value) : std::string();
}

}  // namespace

LaunchToken LaunchToken::ofThisProcess() {
    return {environment("DESKTOP_STARTUP_ID"), environment("XDG_ACTIVATION_TOKEN")};
}

std::optional<std::uint32_t> LaunchToken::launchTime() const {
    // The last mark counts: "a_TIME1_TIME25" gives 25.
    const std::size_t mark = startupId.rfind(kTimeMark);
    if (mark == std::string::npos) return std::nullopt;
    const char* first = startupId.data() + mark + kTimeMark.size();
    const char* last = startupId.data() + startupId.size();
    std::uint32_t time = 0;
    // Digits must run to the end: "12x" stops early, and 4294967296 is out of range.
    const auto [end, error] = std::from_chars(first, last, time);
    // CurrentTime (0) is no time of a click.
    if (error != std::errc() || end != last || first == last || time == 0) return std::nullopt;
    return time;
}

// Checked again, as the fields are public. At most 401 bytes, so the request around it, 408 in
// all, stays within kLongestRequest.
std::string LaunchToken::line() const { return ifUsable(startupId) + kSeparator + ifUsable(activationToken); }

LaunchToken LaunchToken::fromLine(std::string_view line) {
    // No usable value holds a tab, so the first one divides them; a second spoils only the
    // activation token.
    const std::size_t separator = line.find(kSeparator);
    if (separator == std::string_view::npos) return {};
    return {ifUsable(line.substr(0, separator)), ifUsable(line.substr(separator + 1))};
}

}  // namespace zzp
