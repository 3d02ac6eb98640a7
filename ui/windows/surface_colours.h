// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>
#include <QWidget>

namespace zzp {

// Gives a widget an opaque background and a text colour of its own.
inline void colourSurface(QWidget& widget, const QColor& background, const QColor& text) {
    QPalette colours = widget.palette();
    colours.setColor(QPalette::Window, background);
    colours.setColor(QPalette::WindowText, text);
    widget.setPalette(colours);
    widget.setAutoFillBackground(true);
}

}  // namespace zzp
