// SPDX-License-Identifier: MIT

#pragma once

#include <cstdio>
#include <iosfwd>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace zzp {

// The driver's log of events between two dumps, kept as the text a dump
// prints: a long run of play logs a cue every few ticks, so the text goes to
// a temporary file once it outgrows a small buffer, and the driver's memory
// stays flat however far apart the dumps are.
class EventLog {
public:
    void add(const nlohmann::ordered_json& event);
    // Writes the events since the last call as a JSON array and starts anew.
    void writeTo(std::ostream& out);
    // The same events as the array itself.
    nlohmann::ordered_json take();

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void spill();

    std::string recent_;
    std::unique_ptr<std::FILE, FileCloser> spilled_;
    bool any_ = false;
};

}  // namespace zzp
