// SPDX-License-Identifier: MIT

#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <vector>

#include "core/sprite.h"

class QMouseEvent;
class QPaintEvent;

namespace zzp {

// The pictures on one surface, painted by one transparent widget that covers
// it, in the order they were added: each lies on top of those before it. A
// picture that moves repaints only the rectangles it left and entered, and
// the surface shows through around the pictures; one widget for all of them
// spares the toolkit a widget per picture on every frame.
class SpriteLayer : public QWidget {
    Q_OBJECT

public:
    // Covers `surface`, which keeps its size, above every child it has so far.
    explicit SpriteLayer(QWidget& surface);

    // A picture at the surface's top left, shown; returns its index.
    int add(const QString& picture);
    void sync(int index, const Sprite& sprite);

    // Where the picture lies, in the surface's pixels, and whether it shows.
    QRect place(int index) const { return pictures_.at(index).place; }
    bool shown(int index) const { return pictures_.at(index).shown; }

signals:
    // A mouse button pressed over a shown picture where no picture above it
    // shows: 1 left, 2 right, 4 middle. Anywhere else the press goes on to
    // the surface.
    void pressed(int index, int button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Picture {
        QPixmap pixmap;
        QRect place;
        bool shown = true;
    };
    std::vector<Picture> pictures_;
};

}  // namespace zzp
