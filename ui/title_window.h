// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

#include <array>

#include "core/title_window_model.h"

class QCloseEvent;
class QKeyEvent;
class QMouseEvent;

namespace zzp {

class SpriteView;

// The borderless title panel with its four bouncing balls. Any click on it or
// any key while it is the active window asks to close it.
class TitleWindow : public QWidget {
    Q_OBJECT

public:
    TitleWindow();

    void sync(const TitleWindowModel& model);
    // Centred across the screen and halfway down it.
    void placeOnScreen();
    SpriteView& ball(int i) { return *balls_.at(i); }

signals:
    void closeRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    std::array<SpriteView*, kTitleBalls> balls_{};
};

}  // namespace zzp
