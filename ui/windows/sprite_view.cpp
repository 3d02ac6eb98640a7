// SPDX-License-Identifier: MIT

#include "ui/windows/sprite_view.h"

#include "ui/windows/pictures.h"
#include "ui/windows/twips.h"

namespace zzp {

SpriteView::SpriteView(const QString& picture, QWidget* parent) : QLabel(parent) {
    setFixedSize(pixelSize(kSpriteSize, kSpriteSize));
    setPixmap(crispPicture(picture, devicePixelRatioF()));
}

// A lamp hardly ever changes: an unchanged one is not asked of the widget.
void SpriteView::sync(const Sprite& sprite) {
    if (shown_ == sprite) return;
    shown_ = sprite;
    const QPoint place = pixelPoint(sprite.left, sprite.top);
    if (pos() != place) move(place);
    if (isHidden() == sprite.visible) setVisible(sprite.visible);
}

}  // namespace zzp
