// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace zzp {

// The bytes that shape a score file's line: fields apart, a name between
// quotes, the spaces a reader skips around a field, and the line's end. Either
// byte of the line end ends the line when it is read back. A typed name loses
// its quotes (the name rules), so it can go between them.
inline constexpr char kFieldSeparator = ',';
inline constexpr char kFieldQuote = '"';
inline constexpr char kFieldSpace = ' ';
inline constexpr std::string_view kScoreLineEnd = "\r\n";

// The score file's own name, in whatever folder the platform keeps it.
inline constexpr std::string_view kScoreFileName = "zpom.ini";

}  // namespace zzp
