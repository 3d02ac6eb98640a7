// SPDX-License-Identifier: MIT

#include "ui/x11/place_again_on_frame.h"

#include <QCoreApplication>
#include <QWidget>

#include <utility>

#include "ui/x11/x11_connection.h"
#include "ui/x11/x11_desktop.h"

namespace zzp {

// Away from X11 no manager writes a frame to wait for.
void PlaceAgainOnFrame::arm(QWidget& window, std::function<void()> place) {
    if (qtConnection() == nullptr) return;
    if (auto* armed = window.findChild<PlaceAgainOnFrame*>(QString(), Qt::FindDirectChildrenOnly)) {
        armed->place_ = std::move(place);
        return;
    }
    new PlaceAgainOnFrame(window, std::move(place));
}

PlaceAgainOnFrame::PlaceAgainOnFrame(QWidget& window, std::function<void()> place)
    : QObject(&window), window_(window), place_(std::move(place)) {
    QCoreApplication::instance()->installNativeEventFilter(this);
}

PlaceAgainOnFrame::~PlaceAgainOnFrame() { QCoreApplication::instance()->removeNativeEventFilter(this); }

// The event goes on to the toolkit, which reads the new frame too.
bool PlaceAgainOnFrame::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !place_ || !isFrameExtentsChange(message, window_) ||
        !frameExtents(window_)) {
        return false;
    }
    const std::function<void()> place = std::exchange(place_, nullptr);
    deleteLater();
    place();
    return false;
}

}  // namespace zzp
