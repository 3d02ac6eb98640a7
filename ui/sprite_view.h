// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>
#include <QString>

#include "core/sprite.h"

class QMouseEvent;

namespace zzp {

// A picture on a surface, placed from its sprite in the model. It stays where
// it is until the sprite moves, so an unchanged sprite costs nothing to show.
class SpriteView : public QLabel {
    Q_OBJECT

public:
    SpriteView(const QString& picture, QWidget* parent);

    void sync(const Sprite& sprite);

signals:
    // A mouse button pressed over the picture: 1 left, 2 right, 4 middle.
    void pressed(int button);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace zzp
