// SPDX-License-Identifier: MIT

#include "ui/sprite_layer.h"

#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <array>
#include <cmath>
#include <utility>

#include "core/mouse_buttons.h"
#include "ui/pictures.h"
#include "ui/twips.h"
#include "ui/x11_sprite_window.h"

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
    if (server_ != nullptr && !dirty_.empty()) drawFrame();
}

void SpriteLayer::paintEvent(QPaintEvent* event) {
    if (server_ != nullptr) return;
    QPainter painter(this);
    for (const Picture& picture : pictures_) {
        if (picture.shown && event->region().intersects(picture.place)) {
            painter.drawPixmap(picture.place.topLeft(), picture.pixmap);
        }
    }
}

void SpriteLayer::showEvent(QShowEvent*) {
    if (server_ == nullptr) drawOnServer();
}

// The server's pixels match the toolkit's only at whole device pixel ratios;
// at any other ratio, or away from X11, the toolkit goes on painting.
void SpriteLayer::drawOnServer() {
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::floor(ratio)) return;
    std::vector<QImage> images;
    for (const Picture& picture : pictures_) images.push_back(picture.pixmap.toImage());
    server_ = X11SpriteWindow::open(*window(), devicePixels(rect()).size(), images);
    if (server_ == nullptr) return;
    // Whatever paints on the surface beneath the pictures changes the backdrop.
    parentWidget()->installEventFilter(this);
    for (QWidget* beneath : parentWidget()->findChildren<QWidget*>()) {
        if (beneath != this) beneath->installEventFilter(this);
    }
    takeBackdrop(rect());
    dirty_.assign({rect()});
    drawFrame();
    server_->show();
}

bool SpriteLayer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && !takingBackdrop_) {
        auto* painted = static_cast<QWidget*>(watched);
        dirtyBackdrop_ +=
            static_cast<QPaintEvent*>(event)->region().translated(painted->mapTo(parentWidget(), QPoint(0, 0)));
        // Taken once the toolkit has finished painting.
        if (!frameDue_) {
            frameDue_ = true;
            QMetaObject::invokeMethod(this, &SpriteLayer::drawFrame, Qt::QueuedConnection);
        }
    }
    return false;
}

// The surface as it is without the pictures, painted as the toolkit paints
// it, and kept only on the server.
void SpriteLayer::takeBackdrop(const QRect& area) {
    const QRect device = devicePixels(area);
    QImage backdrop(device.size(), QImage::Format_RGB32);
    backdrop.setDevicePixelRatio(devicePixelRatioF());
    takingBackdrop_ = true;
    parentWidget()->render(&backdrop, QPoint(0, 0), QRegion(area),
                           QWidget::DrawWindowBackground | QWidget::DrawChildren);
    takingBackdrop_ = false;
    server_->setBackdrop(backdrop, device.topLeft());
}

void SpriteLayer::drawFrame() {
    frameDue_ = false;
    if (!dirtyBackdrop_.isEmpty()) {
        const QRect area = std::exchange(dirtyBackdrop_, QRegion()).boundingRect() & rect();
        takeBackdrop(area);
        dirty_.push_back(area);
    }
    std::vector<X11SpriteWindow::Shown> shown;
    for (std::size_t i = 0; i < pictures_.size(); ++i) {
        if (pictures_[i].shown) shown.push_back({static_cast<int>(i), devicePixels(pictures_[i].place)});
    }
    server_->moveTo(devicePixels(QRect(mapTo(window(), QPoint(0, 0)), size())).topLeft());
    for (const QRect& area : dirty_) server_->redraw(devicePixels(area), shown);
    dirty_.clear();
}

QRect SpriteLayer::devicePixels(const QRect& area) const {
    const int ratio = static_cast<int>(devicePixelRatioF());
    return {area.topLeft() * ratio, area.size() * ratio};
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
