// SPDX-License-Identifier: MIT

#pragma once

#include <QProxyStyle>

namespace zzp {

// The main window's menu bar is never armed for the keyboard, neither by a
// lone Alt nor when a menu closes with Escape: an armed bar takes the game's
// keys (Space, the arrows) while nothing on the field shows why. The access
// keys (Alt+G, Alt+O, Alt+H) and the mouse still open every menu.
class MenuBarStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

}  // namespace zzp
