// SPDX-License-Identifier: MIT

#pragma once

#include <QLabel>
#include <QString>

#include <optional>

#include "core/sprite.h"

namespace zzp {

// A picture on a surface, placed from its sprite in the model: an indicator
// lamp, which hardly ever changes (moving pictures share a SpriteLayer).
class SpriteView : public QLabel {
    Q_OBJECT

public:
    SpriteView(const QString& picture, QWidget* parent);

    void sync(const Sprite& sprite);

private:
    std::optional<Sprite> shown_;
};

}  // namespace zzp
