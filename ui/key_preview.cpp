// SPDX-License-Identifier: MIT

#include "ui/key_preview.h"

#include <QKeyEvent>
#include <QWindow>

#include "ui/virtual_key.h"

namespace zzp {

KeyPreview::KeyPreview(QWindow& window, QObject* parent) : QObject(parent) { window.installEventFilter(this); }

// The window hears each key once, before the focus widget. An Alt access key
// of the menu bar is taken as a shortcut and never arrives as a key press;
// the Alt press before it does. X11 sends a release before every repeated
// press: a held key is still down, so only the real release counts.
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
