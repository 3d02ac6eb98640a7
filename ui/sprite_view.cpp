// SPDX-License-Identifier: MIT

#include "ui/sprite_view.h"

#include <QMouseEvent>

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

SpriteView::SpriteView(const QString& picture, QWidget* parent) : QLabel(parent) {
    setFixedSize(pixelSize(kSpriteSize, kSpriteSize));
    setPixmap(crispPicture(picture, devicePixelRatioF()));
}

void SpriteView::sync(const Sprite& sprite) {
    const QPoint place = pixelPoint(sprite.left, sprite.top);
    if (pos() != place) move(place);
    if (isHidden() == sprite.visible) setVisible(sprite.visible);
}

void SpriteView::mousePressEvent(QMouseEvent* event) {
    for (const ButtonCode& entry : kButtonCodes) {
        if (entry.button == event->button()) {
            emit pressed(entry.code);
            return;
        }
    }
    QLabel::mousePressEvent(event);
}

}  // namespace zzp
