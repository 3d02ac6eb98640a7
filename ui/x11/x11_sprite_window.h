// SPDX-License-Identifier: MIT

#pragma once

#include <QAbstractNativeEventFilter>
#include <QImage>
#include <QMetaObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

class QWidget;
struct xcb_connection_t;
struct xcb_rectangle_t;

namespace zzp {

// A window of the X server's own over a surface, in which the server draws
// the surface's pictures itself. Each picture and what lies beneath them (the
// backdrop) is uploaded once; a frame is then a few copies between pixmaps
// kept on the server, with no image sent and no repaint by the toolkit. The
// window takes no input, so presses and keys reach the toolkit's window under
// it as before. Places are in device pixels.
class X11SpriteWindow : public QAbstractNativeEventFilter {
public:
    struct Shown {
        int picture;
        QRect place;
    };

    // Over `window` (a shown or created top-level), `size` large, holding
    // `pictures`; nullptr away from X11, or when the server cannot show the
    // same pixels as the toolkit (a visual other than 24-bit true colour, a
    // picture neither wholly opaque nor wholly clear at some pixel).
    static std::unique_ptr<X11SpriteWindow> open(QWidget& window, QSize size, const std::vector<QImage>& pictures);
    ~X11SpriteWindow() override;
    X11SpriteWindow(const X11SpriteWindow&) = delete;
    X11SpriteWindow& operator=(const X11SpriteWindow&) = delete;

    // Puts `part` of `surface` in place as a new part of the backdrop, its
    // top left at `at`.
    void setBackdrop(const QImage& surface, QRect part, QPoint at);
    // Draws `area` anew: the backdrop, then each picture over it, in order.
    void redraw(const QRect& area, const std::vector<Shown>& shown);
    // The window's top left within the top-level window.
    void moveTo(QPoint origin);
    void show();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Picture {
        std::uint32_t pixmap;
        std::uint32_t mask;
        std::uint32_t gc;
    };

    X11SpriteWindow(xcb_connection_t* connection, std::uint32_t parent, QSize size);
    // What was drawn goes to the server once, before the program next waits,
    // with whatever the toolkit drew in the same turn.
    void drawn() { unsent_ = true; }
    void flush();
    void putImage(std::uint32_t drawable, std::uint8_t depth, const QImage& image, const QRect& part, QPoint at);
    Picture upload(const QImage& picture, const std::vector<xcb_rectangle_t>& opaque);

    xcb_connection_t* connection_;
    QSize size_;
    QPoint origin_;
    std::uint32_t window_ = 0;
    // What the window shows, kept whole on the server for exposures.
    std::uint32_t frame_ = 0;
    std::uint32_t backdrop_ = 0;
    std::uint32_t copyGc_ = 0;
    std::vector<Picture> pictures_;
    bool unsent_ = false;
    QMetaObject::Connection beforeWaiting_;
};

}  // namespace zzp
