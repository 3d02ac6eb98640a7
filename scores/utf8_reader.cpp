// SPDX-License-Identifier: MIT

#include "scores/utf8_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace zzp {

namespace {

constexpr std::uint8_t kContinuationMin = 0x80;
constexpr std::uint8_t kContinuationMax = 0xBF;
constexpr std::uint8_t kContinuationBits = 0x3F;
constexpr int kBitsPerContinuation = 6;

// What a lead byte promises: how many bytes follow, and the narrower range
// the first of them must fall in (this is what rules out overlong forms,
// surrogates and code points past U+10FFFF).
struct LeadByte {
    std::uint8_t first = 0;
    std::uint8_t last = 0;
    std::size_t following = 0;
    std::uint8_t secondMin = kContinuationMin;
    std::uint8_t secondMax = kContinuationMax;
    std::uint8_t bits = 0;  // the payload bits of the lead byte itself
};

constexpr std::array<LeadByte, 9> kLeadBytes{{
    {0x00, 0x7F, 0, kContinuationMin, kContinuationMax, 0x7F},
    {0xC2, 0xDF, 1, kContinuationMin, kContinuationMax, 0x1F},
    {0xE0, 0xE0, 2, 0xA0, kContinuationMax, 0x0F},
    {0xE1, 0xEC, 2, kContinuationMin, kContinuationMax, 0x0F},
    {0xED, 0xED, 2, kContinuationMin, 0x9F, 0x0F},
    {0xEE, 0xEF, 2, kContinuationMin, kContinuationMax, 0x0F},
    {0xF0, 0xF0, 3, 0x90, kContinuationMax, 0x07},
    {0xF1, 0xF3, 3, kContinuationMin, kContinuationMax, 0x07},
    {0xF4, 0xF4, 3, kContinuationMin, 0x8F, 0x07},
}};

const LeadByte* findLeadByte(std::uint8_t byte) {
    const auto found = std::find_if(kLeadBytes.begin(), kLeadBytes.end(),
                                    [byte](const LeadByte& lead) { return byte >= lead.first && byte <= lead.last; });
    return found == kLeadBytes.end() ? nullptr : &*found;
}

}  // namespace

Utf8Char readUtf8Char(std::string_view text) {
    const auto byteAt = [text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const LeadByte* lead = findLeadByte(byteAt(0));
    if (lead == nullptr) {
        return {0, 1, false};
    }
    char32_t codePoint = byteAt(0) & lead->bits;
    for (std::size_t i = 1; i <= lead->following; ++i) {
        const std::uint8_t min = i == 1 ? lead->secondMin : kContinuationMin;
        const std::uint8_t max = i == 1 ? lead->secondMax : kContinuationMax;
        if (i >= text.size() || byteAt(i) < min || byteAt(i) > max) {
            return {0, i, false};
        }
        codePoint = (codePoint << kBitsPerContinuation) | (byteAt(i) & kContinuationBits);
    }
    return {codePoint, lead->following + 1, true};
}

}  // namespace zzp
