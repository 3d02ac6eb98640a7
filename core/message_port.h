// SPDX-License-Identifier: MIT

#pragma once

#include <string_view>

namespace zzp {

// A message box with an OK button; returns when the player has closed it.
class MessagePort {
public:
    virtual ~MessagePort() = default;
    virtual void showMessage(std::string_view text) = 0;
};

}  // namespace zzp
