// SPDX-License-Identifier: MIT

#include "tools/script/event_log.h"

#include <array>
#include <ostream>
#include <sstream>

#include "protocol/script_error.h"

namespace zzp {
namespace {

// Big enough that a script's usual dumps never touch the disk.
constexpr std::size_t kKeptInMemory = 256 * 1024;

}  // namespace

// Each event as the dump's own serializer writes it, so that the array put
// together from them reads byte for byte as the array dumped whole.
void EventLog::add(const nlohmann::ordered_json& event) {
    if (any_) recent_ += ',';
    recent_ += event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    any_ = true;
    if (recent_.size() >= kKeptInMemory) spill();
}

void EventLog::spill() {
    if (!spilled_) spilled_.reset(std::tmpfile());
    if (!spilled_ || std::fwrite(recent_.data(), 1, recent_.size(), spilled_.get()) != recent_.size()) {
        throw ScriptError("cannot keep the events until the next dump in a temporary file");
    }
    recent_.clear();
}

void EventLog::writeTo(std::ostream& out) {
    out << '[';
    if (spilled_) {
        std::rewind(spilled_.get());
        std::array<char, 64 * 1024> buffer{};
        while (const std::size_t read = std::fread(buffer.data(), 1, buffer.size(), spilled_.get())) {
            out.write(buffer.data(), static_cast<std::streamsize>(read));
        }
        spilled_.reset();
    }
    out << recent_ << ']';
    recent_.clear();
    any_ = false;
}

nlohmann::ordered_json EventLog::take() {
    std::ostringstream text;
    writeTo(text);
    return nlohmann::ordered_json::parse(text.str());
}

}  // namespace zzp
