// SPDX-License-Identifier: MIT

#pragma once

#include <exception>
#include <string_view>

#include "core/clock.h"
#include "core/messages.h"
#include "core/world.h"

namespace zzp {

// The error step of a handler: an error in body shows text in a message box
// and ends the handler there; whatever body did before the error stays.
// Returns whether body ran to its end.
template <typename Body>
bool withErrorStep(World& world, std::string_view text, Body&& body) {
    try {
        body();
        return true;
    } catch (const std::exception&) {
        world.ports.messages.showMessage(text);
        return false;
    }
}

// A tick handler with its error step: its clock is off while body runs, so a
// slow tick never queues behind itself, and on again only when body returns
// true at a normal end. A tick that ends the round or meets an error leaves
// its clock off.
template <typename Body>
void clockTick(World& world, Clock& clock, Body&& body) {
    clock.setEnabled(false);
    bool again = false;
    withErrorStep(world, kError, [&] { again = body(); });
    if (again) clock.setEnabled(true);
}

}  // namespace zzp
