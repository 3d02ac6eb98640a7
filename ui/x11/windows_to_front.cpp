// SPDX-License-Identifier: MIT

#include "ui/x11/windows_to_front.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

#include "ui/x11/x11_desktop.h"

namespace zzp {
namespace {

// A menu, tooltip or the like lives only as long as the pointer is on it.
bool isOpenWindow(const QWidget* widget) {
    return widget != nullptr && widget->isWindow() && widget->isVisible() &&
           !(widget->windowType() == Qt::Popup || widget->windowType() == Qt::ToolTip ||
             widget->windowType() == Qt::SplashScreen);
}

// Only the minimised bit is cleared, so a maximised or full-screen window comes back as it was.
void unminimise(QWidget& window) { window.setWindowState(window.windowState() & ~Qt::WindowMinimized); }

// On X11 the launch's own time stands for the player's click; on Wayland its
// token, which the toolkit hands the compositor with its next activation.
void activate(QWidget& window, const LaunchToken& launch) {
    // Done before the early return below, so the launcher's startup notice ends whichever way the
    // window is activated.
    endStartup(window, launch.startupId);
    if (const auto time = launch.launchTime(); time && activateAt(window, *time)) return;
    if (QGuiApplication::platformName() == QLatin1String("wayland") && !launch.activationToken.empty()) {
        qputenv("XDG_ACTIVATION_TOKEN", QByteArray::fromStdString(launch.activationToken));
    }
    window.activateWindow();
}

}  // namespace

WindowsToFront::WindowsToFront(QObject* parent) : QObject(parent) {
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &WindowsToFront::focusMoved);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowsToFront::~WindowsToFront() { QCoreApplication::instance()->removeNativeEventFilter(this); }

// The manager may name the window active after the toolkit has seen it take
// the keyboard.
bool WindowsToFront::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (activating_ && eventType == "xcb_generic_event_t" && isActiveWindowChange(message)) raiseIfActivated();
    return false;
}

void WindowsToFront::bring(std::initializer_list<QWidget*> bottomToTop, const LaunchToken& launch) {
    std::vector<QWidget*> order;
    for (QWidget* window : bottomToTop) {
        if (isOpenWindow(window)) order.push_back(window);
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isOpenWindow(window) && std::ranges::find(order, window) == order.end()) order.push_back(window);
    }
    if (order.empty()) return;
    QWidget* chosen = order.front();
    if (QWidget* modal = QApplication::activeModalWidget(); isOpenWindow(modal)) {
        chosen = modal;
    } else if (isOpenWindow(lastUsed_) && std::ranges::find(order, lastUsed_.data()) != order.end()) {
        chosen = lastUsed_;
    }
    // With A and B named and a modal box M open, the order is A, B, M: M is chosen, and A and B
    // are left to be raised beneath it.
    std::erase(order, chosen);
    // Replaces what an earlier call left behind when its window never became active.
    others_.assign(order.begin(), order.end());
    for (QWidget* window : order) unminimise(*window);
    unminimise(*chosen);
    // A window already active brings no focus or property change to wait for, so the others are
    // raised at once.
    if (chosen->isActiveWindow() && isActiveOnDesktop(*chosen)) {
        raiseAround(*chosen);
        return;
    }
    // Set before the request, since focusMoved() and the event filter raise only for the window
    // noted here.
    activating_ = chosen;
    activate(*chosen, launch);
}

void WindowsToFront::focusMoved(QWindow* window) {
    // Null means the keyboard left the program; lastUsed_ then still names the window the player
    // had.
    if (window == nullptr) return;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->windowHandle() != window) continue;
        lastUsed_ = widget;
        if (widget == activating_) raiseIfActivated();
        return;
    }
}

void WindowsToFront::raiseIfActivated() {
    // The toolkit's word and the manager's can come in either order; each arrival tests both, so
    // the later one starts the raising.
    if (activating_ && activating_->isActiveWindow() && isActiveOnDesktop(*activating_)) raiseAround(*activating_);
}

void WindowsToFront::raiseAround(QWidget& active) {
    // Cleared first, so that focus changes after the raises do not start them again.
    activating_ = nullptr;
    for (const QPointer<QWidget>& window : others_) {
        // Going bottom to top, each lands over the one before; a window destroyed or hidden since
        // is passed over.
        if (isOpenWindow(window)) window->raise();
    }
    others_.clear();
    active.raise();
}

}  // namespace zzp
