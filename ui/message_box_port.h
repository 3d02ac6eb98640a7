// SPDX-License-Identifier: MIT

#pragma once

#include "core/message_port.h"

namespace zzp {

// The game's messages in a box with an OK button, waited for.
class MessageBoxPort final : public MessagePort {
public:
    void showMessage(std::string_view text) override;
};

}  // namespace zzp
