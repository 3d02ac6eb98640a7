// SPDX-License-Identifier: MIT

#include "ui/windows/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QWindow>

#include "ui/windows/virtual_key.h"
#include "ui/x11/x11_desktop.h"

namespace zzp {

namespace {

// Every key the game is handed, for the desktop tests: on Wayland the
// repeats are made in the program, where no other client sees them.
Q_LOGGING_CATEGORY(keyLog, "zingzingpom.keys", QtInfoMsg)

}  // namespace

KeyPreview::KeyPreview(QWindow& window, QObject* parent) : QObject(parent) {
    useDetectableAutoRepeat();
    window.installEventFilter(this);
}

// The window hears each key once, before the focus widget. An Alt access key
// of the menu bar is taken as a shortcut and never arrives as a key press;
// the Alt press before it does. A held key is still down: the X server is
// asked to send no release before its repeats, and a release that Qt marks
// as a repeat's is not counted either. The keys of an open menu are the
// menu's: on X its own window takes them, on Wayland they come through this
// window on their way to it.
bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (QApplication::activePopupWidget() != nullptr) return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        qCDebug(keyLog, "key down %d%s", virtualKeyOf(key), key.isAutoRepeat() ? " repeat" : "");
        emit keyDown(virtualKeyOf(key));
    } else if (event->type() == QEvent::KeyRelease) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (!key.isAutoRepeat()) {
            qCDebug(keyLog, "key up %d", virtualKeyOf(key));
            emit keyUp(virtualKeyOf(key));
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zzp
