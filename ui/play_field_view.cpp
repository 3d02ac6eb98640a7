// SPDX-License-Identifier: MIT

#include "ui/play_field_view.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>

#include "core/messages.h"
#include "ui/game_font.h"
#include "ui/surface_colours.h"
#include "ui/twips.h"

namespace zzp {
namespace {

constexpr FontStyle kFieldFont{15.75, true};

}  // namespace

PlayFieldView::PlayFieldView(QWidget* parent) : QWidget(parent) {
    colourSurface(*this, Qt::black, Qt::white);
    setFont(gameFont(FontRole::ProportionalMincho, kFieldFont));
}

void PlayFieldView::sync(const PlayField& field) {
    if (field.printed() == printed_) return;
    printed_ = field.printed();
    layOut();
    update();
}

// A text's cursor is the top left of its first line; each line break starts
// the next line at the field's left edge, one line lower.
void PlayFieldView::layOut() {
    lines_.clear();
    const QFontMetricsF metrics(font());
    const QString lineBreak = QString::fromUtf8(kCrLf.data(), static_cast<qsizetype>(kCrLf.size()));
    for (const PrintedText& text : printed_) {
        QPointF at(text.x / kTwipsPerPixel, text.y / kTwipsPerPixel);
        for (const QString& line : QString::fromStdString(text.text).split(lineBreak)) {
            Line laidOut{at, QStaticText(line)};
            laidOut.text.setTextFormat(Qt::PlainText);
            laidOut.text.prepare(QTransform(), font());
            lines_.push_back(std::move(laidOut));
            at = QPointF(0, at.y() + metrics.lineSpacing());
        }
    }
}

void PlayFieldView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (const Line& line : lines_) {
        const QRectF area(line.at, line.text.size());
        if (event->region().intersects(area.toAlignedRect())) painter.drawStaticText(line.at, line.text);
    }
}

}  // namespace zzp
