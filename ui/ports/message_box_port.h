// SPDX-License-Identifier: MIT

#pragma once

#include "core/message_port.h"

namespace zzp {

// The game's messages in a box with an OK button, waited for in play. A
// replay only shows them: its inputs are recorded, none waits for a click.
class MessageBoxPort final : public MessagePort {
public:
    enum class Mode { WaitForOk, ShowOnly };

    explicit MessageBoxPort(Mode mode = Mode::WaitForOk) : mode_(mode) {}
    void showMessage(std::string_view text) override;

private:
    Mode mode_;
};

}  // namespace zzp
