// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

#include <array>

#include "core/title_window_model.h"

class QCloseEvent;
class QKeyEvent;
class QMouseEvent;

namespace zzp {

class SpriteLayer;

// The borderless title panel with its four bouncing balls. Any click on it or
// any key while it is the active window asks to close it.
class TitleWindow : public QWidget {
    Q_OBJECT

public:
    TitleWindow();

    void sync(const TitleWindowModel& model);
    // Centred across the screen and halfway down it.
    void placeOnScreen();
    SpriteLayer& sprites() { return *sprites_; }
    // Where ball i lies, in the window's pixels.
    QRect ballPlace(int i) const;

signals:
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    SpriteLayer* sprites_ = nullptr;
    // The balls' indexes in sprites_.
    std::array<int, kTitleBalls> balls_{};
};

}  // namespace zzp
