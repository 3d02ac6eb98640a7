// SPDX-License-Identifier: MIT

#pragma once

namespace zzp {

// What the game asks of the windows themselves; their contents follow the
// models.
class WindowPort {
public:
    virtual ~WindowPort() = default;
    virtual void centreMainWindow() = 0;
    // Shows the main window, or brings it to the front when it is open.
    virtual void showMainWindow() = 0;
    // Shows the title window, or brings it to the front when it is open.
    virtual void showTitleWindow() = 0;
    virtual void closeTitleWindow() = 0;
    // Shows the high-score entry window without waiting for it.
    virtual void openEntryWindow() = 0;
    virtual void closeEntryWindow() = 0;
    // The program ends at once: every window closes, no further event runs.
    virtual void endProgram() = 0;
};

}  // namespace zzp
