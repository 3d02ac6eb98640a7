// SPDX-License-Identifier: MIT

#pragma once

#include <optional>
#include <string_view>

namespace zzp {

// Splits one line into comma-separated fields the way BASIC's INPUT # reads
// them, since that is how score files have always been read back: spaces
// before a field are skipped; a quoted field is the text between the quotes
// and anything after the closing quote up to the next comma is dropped; an
// unquoted field runs to the next comma, without its trailing spaces.
class FieldReader {
public:
    // `line` must not contain the line end.
    explicit FieldReader(std::string_view line);

    // The next field, or nullopt when the line has no more fields or a quote
    // is never closed.
    std::optional<std::string_view> next();

private:
    std::string_view rest_;
    bool lineUsed_ = false;
};

}  // namespace zzp
