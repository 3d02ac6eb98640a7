// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>

namespace zzp {

// What the environment says of the desktop session, as Qt reads it to pick
// its platform.
struct SessionEnvironment {
    QByteArray chosenPlatform;  // QT_QPA_PLATFORM
    bool waylandDisplay;        // WAYLAND_DISPLAY set
    QByteArray sessionType;     // XDG_SESSION_TYPE
    QByteArray xDisplay;        // DISPLAY

    static SessionEnvironment ofThisProcess();
};

// The platform the game asks Qt for, empty to leave the choice to Qt. The
// game places its windows itself and its keys and repeats are proven on X,
// so on a Wayland session with Xwayland it runs through Xwayland, natively
// only when that fails; a platform the user chose is kept.
QByteArray platformFor(const SessionEnvironment& session);

}  // namespace zzp
