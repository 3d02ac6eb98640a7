// SPDX-License-Identifier: MIT

#include "ui/sprite_layer.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <array>

#include "core/mouse_buttons.h"
#include "ui/pictures.h"
#include "ui/twips.h"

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

int SpriteLayer::add(const QString& picture) {
    const QSize size = pixelSize(kSpriteSize, kSpriteSize);
    pictures_.push_back({crispPicture(picture, devicePixelRatioF()), QRect(QPoint(0, 0), size)});
    update(pictures_.back().place);
    return static_cast<int>(pictures_.size()) - 1;
}

void SpriteLayer::sync(int index, const Sprite& sprite) {
    Picture& picture = pictures_.at(index);
    const QRect place(pixelPoint(sprite.left, sprite.top), picture.place.size());
    if (place == picture.place && sprite.visible == picture.shown) return;
    if (picture.shown) update(picture.place);
    picture.place = place;
    picture.shown = sprite.visible;
    if (picture.shown) update(picture.place);
}

void SpriteLayer::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const Picture& picture : pictures_) {
        if (picture.shown && event->region().intersects(picture.place)) {
            painter.drawPixmap(picture.place.topLeft(), picture.pixmap);
        }
    }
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
