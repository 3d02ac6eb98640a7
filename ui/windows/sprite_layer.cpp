// SPDX-License-Identifier: MIT

#include "ui/windows/sprite_layer.h"

#include <QBackingStore>
#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>

#include <array>
#include <cmath>

#include "core/mouse_buttons.h"
#include "ui/windows/pictures.h"
#include "ui/windows/twips.h"
#include "ui/x11/x11_sprite_window.h"

namespace zzp {
namespace {

struct ButtonCode {
    Qt::MouseButton button;
    int code;
};

// The game numbers the buttons as bits.
constexpr std::array<ButtonCode, 3> kButtonCodes{{
    {Qt::LeftButton, kMouseLeft},
    {Qt::RightButton, kMouseRight},
    {Qt::MiddleButton, kMouseMiddle},
}};

}  // namespace

SpriteLayer::SpriteLayer(QWidget& surface) : QWidget(&surface) { setGeometry(surface.rect()); }

SpriteLayer::~SpriteLayer() = default;

int SpriteLayer::add(const QString& picture) {
    Q_ASSERT(server_ == nullptr);
    const QSize size = pixelSize(kSpriteSize, kSpriteSize);
    pictures_.push_back({crispPicture(picture, devicePixelRatioF()), QRect(QPoint(0, 0), size)});
    update(pictures_.back().place);
    return static_cast<int>(pictures_.size()) - 1;
}

void SpriteLayer::sync(int index, const Sprite& sprite) {
    Picture& picture = pictures_.at(index);
    const QRect place(pixelPoint(sprite.left, sprite.top), picture.place.size());
    if (place == picture.place && sprite.visible == picture.shown) return;
    const QRect left = picture.shown ? picture.place : QRect();
    picture.place = place;
    picture.shown = sprite.visible;
    const QRect entered = picture.shown ? picture.place : QRect();
    // A picture moves by a few pixels a tick: one area covers both places.
    if (left.intersects(entered)) {
        changed(left.united(entered));
    } else {
        changed(left);
        changed(entered);
    }
}

void SpriteLayer::changed(const QRect& area) {
    if (area.isEmpty()) return;
    if (server_ == nullptr) {
        update(area);
    } else {
        dirty_.push_back(area);
    }
}

void SpriteLayer::showChanges() {
    if (serverDraws_ && !dirty_.empty()) drawFrame();
}

void SpriteLayer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // Painted into the window, the pictures are the server's; painted into
    // anything else (a grab), the layer paints them itself. A grab may come
    // before the window's backing store has been given its size, and with it
    // the image it paints into (the toolkit sizes it at the first expose): asking
    // such a store for its paint device crashes, and this cannot be its paint.
    QBackingStore* store = backingStore();
    if (server_ != nullptr && store != nullptr && !store->size().isEmpty() &&
        painter.paintEngine()->paintDevice() == store->paintDevice()) {
        painter.end();
        takeBackdrop(event->region());
        return;
    }
    for (const Picture& picture : pictures_) {
        if (picture.shown && event->region().intersects(picture.place)) {
            painter.drawPixmap(picture.place.topLeft(), picture.pixmap);
        }
    }
}

// The server's pixels match the toolkit's only at whole device pixel ratios;
// at any other ratio, or away from X11, the toolkit goes on painting.
void SpriteLayer::showEvent(QShowEvent*) {
    if (server_ != nullptr) return;
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio)) return;
    serverRatio_ = static_cast<int>(ratio);
    std::vector<QImage> images;
    for (const Picture& picture : pictures_) images.push_back(picture.pixmap.toImage());
    server_ = X11SpriteWindow::open(*window(), devicePixels(rect()).size(), images);
}

// This layer paints nothing of its own while the server draws the pictures,
// and it is painted last, over all the surface holds: what the toolkit has
// just painted in the window's backing store is the surface without the
// pictures. The server takes it there, once a repaint has changed it.
void SpriteLayer::takeBackdrop(const QRegion& region) {
    const auto* store = dynamic_cast<const QImage*>(backingStore()->paintDevice());
    if (store == nullptr) {
        // A backing store that keeps no image of its own: the toolkit paints.
        server_.reset();
        serverDraws_ = false;
        update();
        return;
    }
    const QRect area = region.boundingRect() & rect();
    const QRect device = devicePixels(area);
    const QRect inWindow = devicePixels(QRect(mapTo(window(), area.topLeft()), area.size()));
    server_->setBackdrop(*store, inWindow, device.topLeft());
    dirty_.push_back(area);
    drawFrame();
}

void SpriteLayer::drawFrame() {
    shown_.clear();
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        if (pictures_[i].shown) shown_.push_back({static_cast<int>(i), devicePixels(pictures_[i].place)});
    }
    server_->moveTo(devicePixels(QRect(mapTo(window(), QPoint(0, 0)), size())).topLeft());
    // The first frame shows all of it, then the window comes up.
    if (!serverDraws_) dirty_.assign({rect()});
    for (const QRect& area : dirty_) server_->redraw(devicePixels(area), shown_);
    dirty_.clear();
    if (!serverDraws_) {
        server_->show();
        serverDraws_ = true;
    }
}

QRect SpriteLayer::devicePixels(const QRect& area) const {
    return {area.topLeft() * serverRatio_, area.size() * serverRatio_};
}

void SpriteLayer::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    for (int i = static_cast<int>(pictures_.size()) - 1; i >= 0; --i) {
        if (!pictures_[i].shown || !pictures_[i].place.contains(at)) continue;
        for (const ButtonCode& entry : kButtonCodes) {
            if (entry.button == event->button()) {
                emit pressed(i, entry.code);
                return;
            }
        }
        break;
    }
    event->ignore();
}

}  // namespace zzp
