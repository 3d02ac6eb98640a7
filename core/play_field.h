// SPDX-License-Identifier: MIT

#pragma once

#include <string>
#include <vector>

namespace zzp {

// The field's inner size when it has no frame: 579 x 397 pixels at 96 dpi.
inline constexpr float kFieldWidth = 8685.0f;
inline constexpr float kFieldHeight = 5955.0f;

// Text printed on the field at a cursor; a CR LF inside it starts a new line
// at x 0, which the view lays out in the field's font.
struct PrintedText {
    float x = 0.0f;
    float y = 0.0f;
    std::string text;

    bool operator==(const PrintedText&) const = default;
};

// The black surface the sprites live on. Its inner width and height bound
// all motion.
class PlayField {
public:
    float width() const { return width_; }
    float height() const { return height_; }
    void setSize(float width, float height) {
        width_ = width;
        height_ = height;
    }

    void setCursor(float x, float y) {
        currentX_ = x;
        currentY_ = y;
    }
    void print(std::string text) { printed_.push_back({currentX_, currentY_, std::move(text)}); }
    void clear() { printed_.clear(); }
    const std::vector<PrintedText>& printed() const { return printed_; }

private:
    float width_ = kFieldWidth;
    float height_ = kFieldHeight;
    float currentX_ = 0.0f;
    float currentY_ = 0.0f;
    std::vector<PrintedText> printed_;
};

}  // namespace zzp
