// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <functional>

class QWidget;

namespace zzp {

// Places a window again the first time its window manager writes a frame for
// it that frameExtents() takes as known. A window placed before its frame is
// known stands off by that frame; the manager writes it as it takes the
// window on, before it shows it where it can, so the window moves before the
// player sees it.
class PlaceAgainOnFrame final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // `place` runs once at most, while `window` lives; arming a window again
    // replaces what it was armed with.
    static void arm(QWidget& window, std::function<void()> place);
    ~PlaceAgainOnFrame() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    PlaceAgainOnFrame(QWidget& window, std::function<void()> place);

    QWidget& window_;
    std::function<void()> place_;
};

}  // namespace zzp
