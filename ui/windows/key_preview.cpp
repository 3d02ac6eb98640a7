// SPDX-License-Identifier: MIT

#include "ui/windows/key_preview.h"

#include <QKeyEvent>
#include <QWindow>

#include "ui/windows/virtual_key.h"
#include "ui/x11/x11_desktop.h"

namespace zzp {

KeyPreview::KeyPreview(QWindow& window, QObject* parent) : QObject(parent) {
    useDetectableAutoRepeat();
    window.installEventFilter(this);
}

// The window hears each key once, before the focus widget. An Alt access key
// of the menu bar is taken as a shortcut and never arrives as a key press;
// the Alt press before it does. A held key is still down: the X server is
// asked to send no release before its repeats, and a release that Qt marks
// as a repeat's is not counted either.
bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        emit keyDown(virtualKeyOf(*static_cast<QKeyEvent*>(event)));
    } else if (event->type() == QEvent::KeyRelease) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (!key.isAutoRepeat()) emit keyUp(virtualKeyOf(key));
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace zzp
