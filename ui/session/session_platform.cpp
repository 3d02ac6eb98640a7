// SPDX-License-Identifier: MIT

#include "ui/session/session_platform.h"

#include <QtGlobal>

namespace zzp {

SessionEnvironment SessionEnvironment::ofThisProcess() {
    return {qgetenv("QT_QPA_PLATFORM"), qEnvironmentVariableIsSet("WAYLAND_DISPLAY"), qgetenv("XDG_SESSION_TYPE"),
            qgetenv("DISPLAY")};
}

// Qt takes a Wayland session from either variable and then tries Wayland
// first, X only after it.
QByteArray platformFor(const SessionEnvironment& session) {
    const bool wayland = session.waylandDisplay || session.sessionType == "wayland";
    if (!session.chosenPlatform.isEmpty() || !wayland || session.xDisplay.isEmpty()) return {};
    return QByteArrayLiteral("xcb;wayland");
}

}  // namespace zzp
