// SPDX-License-Identifier: MIT

#pragma once

#include "core/side.h"

namespace zzp {

inline constexpr float kSpriteSize = 480.0f;

// A picture on a surface, in twips. Positions are single precision; callers
// compute in double and store the rounded result.
struct Sprite {
    float left = 0.0f;
    float top = 0.0f;
    float width = kSpriteSize;
    float height = kSpriteSize;
    bool visible = true;

    void move(double newLeft, double newTop) {
        left = static_cast<float>(newLeft);
        top = static_cast<float>(newTop);
    }
    double right() const { return double(left) + width; }
    double bottom() const { return double(top) + height; }
    double centreX() const { return double(left) + double(width) / 2; }
    double centreY() const { return double(top) + double(height) / 2; }
    double edge(Side side) const {
        switch (side) {
            case Side::Left:
                return left;
            case Side::Right:
                return right();
            case Side::Top:
                return top;
            case Side::Bottom:
                return bottom();
        }
        return left;
    }

    bool operator==(const Sprite&) const = default;
};

}  // namespace zzp
