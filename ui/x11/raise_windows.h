// SPDX-License-Identifier: MIT

#pragma once

#include <initializer_list>

class QWidget;

namespace zzp {

// Brings every open window of the program to the front, unminimised: first
// `bottomToTop` in that order (null or hidden ones are passed over), then
// any other top-level window (a message box), and the window that holds the
// keys (a modal one) last, so that it is on top and active.
void raiseEveryWindow(std::initializer_list<QWidget*> bottomToTop);

}  // namespace zzp
