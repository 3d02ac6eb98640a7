// SPDX-License-Identifier: MIT

#pragma once

#include <QStaticText>
#include <QWidget>

#include <vector>

#include "core/play_field.h"

class QPaintEvent;

namespace zzp {

// The black field the sprites live on. The texts printed on it are drawn from
// the model whenever the field is painted, so they survive being covered.
class PlayFieldView : public QWidget {
    Q_OBJECT

public:
    explicit PlayFieldView(QWidget* parent);

    // Repaints only when the printed texts changed.
    void sync(const PlayField& field);
    const std::vector<PrintedText>& printed() const { return printed_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // One laid-out line of printed text at its place on the field.
    struct Line {
        QPointF at;
        QStaticText text;
    };
    void layOut();
    QRect printedArea() const;

    std::vector<PrintedText> printed_;
    // Laid out once per change: the field repaints under every moving sprite.
    std::vector<Line> lines_;
};

}  // namespace zzp
