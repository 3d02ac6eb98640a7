// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace zzp {

// Converts between UTF-8 (how names live in memory) and Windows code page 932
// (how the score file stores them). Plain Shift_JIS is not enough: players
// type characters such as ～, ① and 髙 that only the Windows variant holds.
//
// Each call opens its own converter, so one codec may be shared between
// threads.
class Cp932Codec {
public:
    // nullopt when the text is not valid UTF-8 or holds a character that
    // CP932 has no code for.
    std::optional<std::string> toCp932(std::string_view utf8) const;

    // nullopt when the bytes are not valid CP932.
    std::optional<std::string> toUtf8(std::string_view cp932) const;

    // Why the system cannot convert between the two at all (iconv lacks
    // CP932), or no error when it can. Without a converter only ASCII text
    // converts; everything else gives nullopt above.
    std::error_code converterError() const;
};

}  // namespace zzp
