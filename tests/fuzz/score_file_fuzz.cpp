// SPDX-License-Identifier: MIT

// Fuzzes the score file's reader with its codec and the name cleaning. The
// input is a score file; split at NUL bytes it is also four names.
// Checks, on top of the sanitizers:
// - a file that reads is saved so that it reads back identical, and saving
//   that again gives the same bytes;
// - every line the writer makes is one line that reads back, whatever names
//   the table holds: each comes back as it was, or cleaned when no field
//   could hold it as it was;
// - a cleaned name reads back exactly, and cleaning it again changes nothing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scores/name_cleaner.h"
#include "scores/score_file_format.h"

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

bool isOneLine(const std::string& line) {
    return line.ends_with("\r\n") && line.find_first_of("\r\n") == line.size() - 2;
}

void checkFileReadsBackIdentical(std::string_view bytes) {
    const std::optional<zzp::ScoreData> read = zzp::parseScoreFile(bytes);
    if (!read) return;
    const std::string saved = zzp::formatScoreLine(*read);
    require(isOneLine(saved));
    const std::optional<zzp::ScoreData> again = zzp::parseScoreFile(saved);
    require(again && *again == *read);
    require(zzp::formatScoreLine(*again) == saved);
}

zzp::ScoreTable namesFrom(std::string_view bytes) {
    zzp::ScoreTable table{};
    for (zzp::ScoreEntry& row : table) {
        const std::size_t end = std::min(bytes.find('\0'), bytes.size());
        row.name = std::string(bytes.substr(0, end));
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    return table;
}

void checkAnyTableIsWrittenReadably(const zzp::ScoreTable& names) {
    const std::string saved = zzp::formatScoreLine({names, 0});
    require(isOneLine(saved));
    const std::optional<zzp::ScoreData> read = zzp::parseScoreFile(saved);
    require(read.has_value());
    for (int row = 0; row < zzp::kScoreRows; ++row) {
        const std::string& name = names[row].name;
        require(read->table[row].name == name || read->table[row].name == zzp::cleanName(name));
    }
}

void checkTypedNamesAreHeldExactly(zzp::ScoreTable names) {
    for (zzp::ScoreEntry& row : names) {
        row.name = zzp::cleanName(row.name);
        require(zzp::cleanName(row.name) == row.name);
    }
    const std::optional<zzp::ScoreData> read = zzp::parseScoreFile(zzp::formatScoreLine({names, 1}));
    require(read && read->table == names);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkFileReadsBackIdentical(bytes);
    const zzp::ScoreTable names = namesFrom(bytes);
    checkAnyTableIsWrittenReadably(names);
    checkTypedNamesAreHeldExactly(names);
    return 0;
}
