// SPDX-License-Identifier: MIT

#pragma once

#include <QPixmap>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

#include "core/sprite.h"
#include "ui/x11/x11_sprite_window.h"

class QMouseEvent;
class QPaintEvent;
class QRegion;
class QShowEvent;

namespace zzp {

// The pictures on one surface, painted by one transparent widget that covers
// it, in the order they were added: each lies on top of those before it. A
// picture that moves repaints only the rectangles it left and entered, and
// the surface shows through around the pictures; one widget for all of them
// spares the toolkit a widget per picture on every frame.
//
// On X11 the X server draws the pictures itself, in a window of its own over
// the surface (X11SpriteWindow), over a copy of the surface beneath them
// taken whenever the toolkit repaints it: a frame then costs no repaint and
// sends no image. This widget still takes the surface's mouse presses.
class SpriteLayer : public QWidget {
    Q_OBJECT

public:
    // Covers `surface`, which keeps its size, above every child it has so far.
    explicit SpriteLayer(QWidget& surface);
    ~SpriteLayer() override;

    // A picture at the surface's top left, shown; returns its index.
    int add(const QString& picture);
    void sync(int index, const Sprite& sprite);
    // Shows what the syncs since the last call changed; a sync only notes it,
    // so that one frame shows all of a tick's moves.
    void showChanges();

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
    void showEvent(QShowEvent* event) override;

private:
    struct Picture {
        QPixmap pixmap;
        QRect place;
        bool shown = true;
    };
    void changed(const QRect& area);
    void takeBackdrop(const QRegion& region);
    void drawFrame();
    QRect devicePixels(const QRect& area) const;

    std::vector<Picture> pictures_;
    // The X server's window for the pictures, and whether it draws them yet.
    std::unique_ptr<X11SpriteWindow> server_;
    bool serverDraws_ = false;
    // The whole device pixel ratio the server draws at, read once: asking the
    // window for it at every frame costs more than the frame.
    int serverRatio_ = 1;
    // What to draw anew at the next frame, in the surface's pixels, and the
    // pictures shown in it (kept to spare an allocation a frame).
    std::vector<QRect> dirty_;
    std::vector<X11SpriteWindow::Shown> shown_;
};

}  // namespace zzp
