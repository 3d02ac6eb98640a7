// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <initializer_list>
#include <vector>

#include "ui/session/launch_token.h"

class QWindow;

namespace zzp {

// Brings every open window of the program to the front together, as a later
// copy's start asks: the window the player used last (a modal one before
// any, the first window named otherwise) is activated, on behalf of the
// launcher that started the later copy where it gave a token; once it holds
// the keyboard, by the window manager's word, the others are raised over
// whatever else is on screen, and it over them. Window managers refuse to
// raise the windows of a program that is not active, and mark each refused
// window as wanting attention (GNOME Shell shows a notice for each): a
// refused activation marks that one window, and nothing more is asked.
class WindowsToFront : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit WindowsToFront(QObject* parent = nullptr);
    ~WindowsToFront() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // `bottomToTop` in that order (null or hidden ones are passed over), then
    // any other top-level window (a message box).
    void bring(std::initializer_list<QWidget*> bottomToTop, const LaunchToken& launch);

private:
    void focusMoved(QWindow* window);
    // Raises the others once the window being activated is active.
    void raiseIfActivated();
    void raiseAround(QWidget& active);

    QPointer<QWidget> lastUsed_;
    // The window being activated, and the others, bottom to top.
    QPointer<QWidget> activating_;
    std::vector<QPointer<QWidget>> others_;
};

}  // namespace zzp
