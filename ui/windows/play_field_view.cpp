// SPDX-License-Identifier: MIT

#include "ui/windows/play_field_view.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>

#include "core/messages.h"
#include "ui/windows/game_font.h"
#include "ui/windows/surface_colours.h"
#include "ui/windows/twips.h"

namespace zzp {
namespace {

constexpr FontStyle kFieldFont{15.75, true};

}  // namespace

PlayFieldView::PlayFieldView(QWidget* parent) : QWidget(parent) {
    colourSurface(*this, Qt::black, Qt::white);
    setFont(gameFont(FontRole::ProportionalMincho, kFieldFont));
}

// Only where the texts were and are is painted again.
void PlayFieldView::sync(const PlayField& field) {
    if (field.printed() == printed_) return;
    const QRect before = printedArea();
    printed_ = field.printed();
    layOut();
    update(before | printedArea());
}

// Where the printed lines lie, with a line's height all round for ink that
// strays outside their boxes.
QRect PlayFieldView::printedArea() const {
    QRectF area;
    for (const Line& line : lines_) area |= QRectF(line.at, line.text.size());
    if (area.isEmpty()) return {};
    const qreal margin = QFontMetricsF(font()).height();
    return area.adjusted(-margin, -margin, margin, margin).toAlignedRect();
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
