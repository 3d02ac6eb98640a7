// SPDX-License-Identifier: MIT

#include "scores/field_reader.h"

#include <algorithm>

#include "scores/score_file_syntax.h"

namespace zzp {

FieldReader::FieldReader(std::string_view line) : rest_(line) {}

std::optional<std::string_view> FieldReader::next() {
    if (lineUsed_) {
        return std::nullopt;
    }
    rest_.remove_prefix(std::min(rest_.find_first_not_of(kFieldSpace), rest_.size()));

    std::string_view field;
    std::size_t fieldEnd = 0;
    if (rest_.starts_with(kFieldQuote)) {
        const std::size_t closing = rest_.find(kFieldQuote, 1);
        if (closing == std::string_view::npos) {
            return std::nullopt;
        }
        field = rest_.substr(1, closing - 1);
        fieldEnd = closing + 1;
    } else {
        field = rest_.substr(0, rest_.find(kFieldSeparator));
        field = field.substr(0, field.find_last_not_of(kFieldSpace) + 1);
        fieldEnd = field.size();
    }

    const std::size_t separator = rest_.find(kFieldSeparator, fieldEnd);
    lineUsed_ = separator == std::string_view::npos;
    rest_.remove_prefix(lineUsed_ ? rest_.size() : separator + 1);
    return field;
}

}  // namespace zzp
