// SPDX-License-Identifier: MIT

#include "ui/x11/x11_sprite_window.h"

#include <QAbstractEventDispatcher>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <vector>

#include "ui/x11/x11_connection.h"

namespace zzp {
namespace {

constexpr std::uint32_t kRed = 0xff0000;
constexpr std::uint32_t kGreen = 0x00ff00;
constexpr std::uint32_t kBlue = 0x0000ff;
// A frame's pixels travel as the toolkit keeps them: 32 bits, blue first.
constexpr std::uint8_t kDepth = 24;
constexpr std::uint8_t kBitsPerPixel = 32;
// The header of a PutImage request, before its pixels.
constexpr std::uint32_t kPutImageHeader = 24;
// Rows narrower than the surface they lie in are sent in bands copied out of
// it, each at most this large, never as a copy of the whole part: a repaint
// of the whole field would hold 0.9 MB more at the memory's peak.
constexpr std::uint32_t kBandBytes = 64 * 1024;

const xcb_visualtype_t* visualOf(const xcb_setup_t* setup, xcb_visualid_t id, std::uint8_t& depth) {
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen)) {
        for (auto d = xcb_screen_allowed_depths_iterator(screen.data); d.rem; xcb_depth_next(&d)) {
            for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v)) {
                if (v.data->visual_id != id) continue;
                depth = d.data->depth;
                return v.data;
            }
        }
    }
    return nullptr;
}

bool pixmapsHoldWholeWords(const xcb_setup_t* setup) {
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f)) {
        if (f.data->depth == kDepth) return f.data->bits_per_pixel == kBitsPerPixel && f.data->scanline_pad == 32;
    }
    return false;
}

// True when the server keeps a window's pixels exactly as the toolkit's
// images hold them, so the same bytes show the same colours.
bool showsTheToolkitsPixels(xcb_connection_t* c, xcb_window_t parent) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    if (setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST || std::endian::native != std::endian::little) {
        return false;
    }
    const ReplyPtr<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, parent), nullptr));
    if (!attributes) return false;
    std::uint8_t depth = 0;
    const xcb_visualtype_t* visual = visualOf(setup, attributes->visual, depth);
    return visual != nullptr && depth == kDepth && visual->_class == XCB_VISUAL_CLASS_TRUE_COLOR &&
           visual->red_mask == kRed && visual->green_mask == kGreen && visual->blue_mask == kBlue &&
           pixmapsHoldWholeWords(setup);
}

// The runs of wholly opaque pixels, row by row; false for a picture that is
// partly see-through somewhere, which a mask cannot show.
bool opaqueRuns(const QImage& picture, std::vector<xcb_rectangle_t>& runs) {
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        int start = -1;
        for (int x = 0; x <= argb.width(); ++x) {
            const int alpha = x < argb.width() ? qAlpha(row[x]) : 0;
            if (alpha != 0 && alpha != 255) return false;
            if (alpha == 255 && start < 0) start = x;
            if (alpha == 0 && start >= 0) {
                runs.push_back({static_cast<std::int16_t>(start), static_cast<std::int16_t>(y),
                                static_cast<std::uint16_t>(x - start), 1});
                start = -1;
            }
        }
    }
    return true;
}

constexpr bool holdsWords(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

[[maybe_unused]] bool whollyOpaque(const QImage& image, const QRect& part) {
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y)) + part.x();
        if (std::any_of(row, row + part.width(), [](QRgb pixel) { return qAlpha(pixel) != 255; })) return false;
    }
    return true;
}

// The surface's pixels as the server's words, 0xffRRGGBB. A surface painted
// by the toolkit is opaque, so its backing store holds those very words
// whether or not its format has alpha, and they go as they are: a conversion
// would copy the area once more, on a pool of threads kept for half a minute.
// Of another format, only `part` is converted, and is then the whole image.
QImage asWords(const QImage& surface, QRect& part) {
    if (!holdsWords(surface.format())) {
        const QImage words = surface.copy(part).convertToFormat(QImage::Format_RGB32);
        part = words.rect();
        return words;
    }
    Q_ASSERT(whollyOpaque(surface, part));
    return QImage(surface.constBits(), surface.width(), surface.height(), surface.bytesPerLine(), QImage::Format_RGB32);
}

}  // namespace

std::unique_ptr<X11SpriteWindow> X11SpriteWindow::open(QWidget& window, QSize size,
                                                       const std::vector<QImage>& pictures) {
    xcb_connection_t* c = qtConnection();
    if (c == nullptr) return nullptr;
    const auto parent = static_cast<xcb_window_t>(window.winId());
    if (!showsTheToolkitsPixels(c, parent)) return nullptr;
    std::vector<std::vector<xcb_rectangle_t>> masks(pictures.size());
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!opaqueRuns(pictures[i], masks[i])) return nullptr;
    }
    std::unique_ptr<X11SpriteWindow> sprites(new X11SpriteWindow(c, parent, size));
    for (std::size_t i = 0; i < pictures.size(); ++i)
        sprites->pictures_.push_back(sprites->upload(pictures[i], masks[i]));
    qGuiApp->installNativeEventFilter(sprites.get());
    X11SpriteWindow* drawing = sprites.get();
    sprites->beforeWaiting_ = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [drawing] { drawing->flush(); });
    return sprites;
}

X11SpriteWindow::X11SpriteWindow(xcb_connection_t* connection, std::uint32_t parent, QSize size)
    : connection_(connection), size_(size) {
    xcb_connection_t* c = connection_;
    const auto width = static_cast<std::uint16_t>(size.width());
    const auto height = static_cast<std::uint16_t>(size.height());
    window_ = xcb_generate_id(c);
    // No background: the server never clears what the frame is about to cover.
    const std::uint32_t windowValues[] = {XCB_BACK_PIXMAP_NONE, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(c, XCB_COPY_FROM_PARENT, window_, parent, 0, 0, width, height, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXMAP | XCB_CW_EVENT_MASK, windowValues);
    frame_ = xcb_generate_id(c);
    xcb_create_pixmap(c, kDepth, frame_, window_, width, height);
    backdrop_ = xcb_generate_id(c);
    xcb_create_pixmap(c, kDepth, backdrop_, window_, width, height);
    copyGc_ = xcb_generate_id(c);
    const std::uint32_t noExposures = 0;
    xcb_create_gc(c, copyGc_, window_, XCB_GC_GRAPHICS_EXPOSURES, &noExposures);
}

X11SpriteWindow::~X11SpriteWindow() {
    // Without the application its connection to the server is gone, and the
    // server has freed all of this already.
    if (qGuiApp == nullptr) return;
    QObject::disconnect(beforeWaiting_);
    qGuiApp->removeNativeEventFilter(this);
    xcb_connection_t* c = connection_;
    for (const Picture& picture : pictures_) {
        xcb_free_gc(c, picture.gc);
        xcb_free_pixmap(c, picture.pixmap);
        xcb_free_pixmap(c, picture.mask);
    }
    xcb_free_gc(c, copyGc_);
    xcb_free_pixmap(c, frame_);
    xcb_free_pixmap(c, backdrop_);
    // The top-level window may have gone first, taking this one with it.
    xcb_discard_reply(c, xcb_destroy_window_checked(c, window_).sequence);
    xcb_flush(c);
}

X11SpriteWindow::Picture X11SpriteWindow::upload(const QImage& picture, const std::vector<xcb_rectangle_t>& opaque) {
    xcb_connection_t* c = connection_;
    const auto width = static_cast<std::uint16_t>(picture.width());
    const auto height = static_cast<std::uint16_t>(picture.height());
    Picture uploaded{xcb_generate_id(c), xcb_generate_id(c), xcb_generate_id(c)};
    xcb_create_pixmap(c, kDepth, uploaded.pixmap, window_, width, height);
    putImage(uploaded.pixmap, kDepth, picture.convertToFormat(QImage::Format_RGB32), picture.rect(), QPoint(0, 0));
    xcb_create_pixmap(c, 1, uploaded.mask, window_, width, height);
    const xcb_gcontext_t maskGc = xcb_generate_id(c);
    const std::uint32_t clear[] = {0, 0};
    xcb_create_gc(c, maskGc, uploaded.mask, XCB_GC_FOREGROUND | XCB_GC_GRAPHICS_EXPOSURES, clear);
    const xcb_rectangle_t whole{0, 0, width, height};
    xcb_poly_fill_rectangle(c, uploaded.mask, maskGc, 1, &whole);
    const std::uint32_t set = 1;
    xcb_change_gc(c, maskGc, XCB_GC_FOREGROUND, &set);
    xcb_poly_fill_rectangle(c, uploaded.mask, maskGc, static_cast<std::uint32_t>(opaque.size()), opaque.data());
    xcb_free_gc(c, maskGc);
    // The mask clips each copy of the picture to its opaque pixels. The server
    // may read a clip mask only when it is set, so it is set once drawn.
    const std::uint32_t values[] = {0, uploaded.mask};
    xcb_create_gc(c, uploaded.gc, window_, XCB_GC_GRAPHICS_EXPOSURES | XCB_GC_CLIP_MASK, values);
    return uploaded;
}

// `part` of `image` in bands of whole rows, each small enough for one
// request; the server reads a band's rows one after another, so rows that are
// not the image's whole width are copied together first.
void X11SpriteWindow::putImage(std::uint32_t drawable, std::uint8_t depth, const QImage& image, const QRect& part,
                               QPoint at) {
    Q_ASSERT(image.format() == QImage::Format_RGB32 && image.rect().contains(part));
    xcb_connection_t* c = connection_;
    const auto rowBytes = static_cast<std::uint32_t>(part.width()) * kBitsPerPixel / 8;
    const bool whole = rowBytes == static_cast<std::uint32_t>(image.bytesPerLine());
    const std::uint32_t maxBytes = xcb_get_maximum_request_length(c) * 4 - kPutImageHeader;
    const int band = std::max<int>(1, static_cast<int>((whole ? maxBytes : std::min(maxBytes, kBandBytes)) / rowBytes));
    std::vector<uchar> rowsTogether(whole ? 0 : rowBytes * static_cast<std::uint32_t>(std::min(band, part.height())));
    for (int top = 0; top < part.height(); top += band) {
        const int rows = std::min(band, part.height() - top);
        const uchar* first = image.constScanLine(part.y() + top) + part.x() * kBitsPerPixel / 8;
        if (!whole) {
            for (int row = 0; row < rows; ++row) {
                std::memcpy(rowsTogether.data() + row * rowBytes, first + row * image.bytesPerLine(), rowBytes);
            }
            first = rowsTogether.data();
        }
        xcb_put_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, copyGc_, static_cast<std::uint16_t>(part.width()),
                      static_cast<std::uint16_t>(rows), static_cast<std::int16_t>(at.x()),
                      static_cast<std::int16_t>(at.y() + top), 0, depth, rowBytes * static_cast<std::uint32_t>(rows),
                      first);
    }
}

void X11SpriteWindow::setBackdrop(const QImage& surface, QRect part, QPoint at) {
    Q_ASSERT(QRect(QPoint(0, 0), size_).contains(QRect(at, part.size())));
    const QImage words = asWords(surface, part);
    putImage(backdrop_, kDepth, words, part, at);
}

void X11SpriteWindow::redraw(const QRect& area, const std::vector<Shown>& shown) {
    const QRect part = area & QRect(QPoint(0, 0), size_);
    if (part.isEmpty()) return;
    xcb_connection_t* c = connection_;
    const auto x = static_cast<std::int16_t>(part.x());
    const auto y = static_cast<std::int16_t>(part.y());
    const auto width = static_cast<std::uint16_t>(part.width());
    const auto height = static_cast<std::uint16_t>(part.height());
    xcb_copy_area(c, backdrop_, frame_, copyGc_, x, y, x, y, width, height);
    for (const Shown& picture : shown) {
        const QRect over = picture.place & part;
        if (over.isEmpty()) continue;
        const Picture& uploaded = pictures_.at(static_cast<std::size_t>(picture.picture));
        const std::uint32_t origin[] = {static_cast<std::uint32_t>(picture.place.x()),
                                        static_cast<std::uint32_t>(picture.place.y())};
        xcb_change_gc(c, uploaded.gc, XCB_GC_CLIP_ORIGIN_X | XCB_GC_CLIP_ORIGIN_Y, origin);
        xcb_copy_area(c, uploaded.pixmap, frame_, uploaded.gc, static_cast<std::int16_t>(over.x() - picture.place.x()),
                      static_cast<std::int16_t>(over.y() - picture.place.y()), static_cast<std::int16_t>(over.x()),
                      static_cast<std::int16_t>(over.y()), static_cast<std::uint16_t>(over.width()),
                      static_cast<std::uint16_t>(over.height()));
    }
    xcb_copy_area(c, frame_, window_, copyGc_, x, y, x, y, width, height);
    drawn();
}

void X11SpriteWindow::moveTo(QPoint origin) {
    if (origin == origin_) return;
    origin_ = origin;
    const std::uint32_t values[] = {static_cast<std::uint32_t>(origin.x()), static_cast<std::uint32_t>(origin.y())};
    xcb_configure_window(connection_, window_, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
    drawn();
}

void X11SpriteWindow::show() {
    xcb_map_window(connection_, window_);
    drawn();
}

void X11SpriteWindow::flush() {
    if (!unsent_) return;
    unsent_ = false;
    xcb_flush(connection_);
}

// An exposed part of the window is shown again from the frame.
bool X11SpriteWindow::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_EXPOSE) return false;
    const auto* expose = static_cast<const xcb_expose_event_t*>(message);
    if (expose->window != window_) return false;
    xcb_copy_area(connection_, frame_, window_, copyGc_, static_cast<std::int16_t>(expose->x),
                  static_cast<std::int16_t>(expose->y), static_cast<std::int16_t>(expose->x),
                  static_cast<std::int16_t>(expose->y), expose->width, expose->height);
    drawn();
    return true;
}

}  // namespace zzp
