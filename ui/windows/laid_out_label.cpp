// SPDX-License-Identifier: MIT

#include "ui/windows/laid_out_label.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <memory>

#include "core/game_state.h"

namespace zzp {
namespace {

// Enough for every text of the time left, the longest round down to 0; past
// it the kept lines start anew.
constexpr qsizetype kKeptLines = kFirstRoundTime + 1;

// A number's text: digits, its sign and the space before it. Such a line needs
// no shaping, which is most of what laying out a new text costs: its glyphs
// are looked up and placed by their advances alone, where shaping puts them.
bool isNumberText(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar c) { return (c >= u'0' && c <= u'9') || c == u' ' || c == u'-'; });
}

QFont layoutFont(const QFont& font, const QString& text) {
    if (!isNumberText(text)) return font;
    QFont unshaped = font;
    unshaped.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    return unshaped;
}

}  // namespace

// Texts show exactly as they are given, markup and all.
LaidOutLabel::LaidOutLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setTextFormat(Qt::PlainText);
}

// Laid out in the painter's own font, in the direction of the text's first
// strong letter, as QLabel lays out its line.
const LaidOutLabel::Line& LaidOutLabel::line(const QPainter& painter) {
    const QString shown = text();
    const auto kept = lines_.constFind(shown);
    if (kept != lines_.cend()) return **kept;
    if (lines_.size() >= kKeptLines) lines_.clear();
    const Qt::LayoutDirection direction = shown.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    auto laidOut = std::make_shared<Line>(shown, layoutFont(painter.font(), shown), painter.device());
    laidOut->direction = direction;
    QTextOption option;
    option.setTextDirection(direction);
    laidOut->layout.setTextOption(option);
    laidOut->layout.setCacheEnabled(true);
    laidOut->layout.beginLayout();
    const QTextLine first = laidOut->layout.createLine();
    laidOut->layout.endLayout();
    laidOut->advance = first.horizontalAdvance();
    return **lines_.insert(shown, std::move(laidOut));
}

void LaidOutLabel::paintEvent(QPaintEvent*) {
    if (text().isEmpty()) return;
    QPainter painter(this);
    const Line& shown = line(painter);
    const Qt::Alignment across = QStyle::visualAlignment(shown.direction, alignment()) & Qt::AlignHorizontal_Mask;
    const qreal room = width() - shown.advance;
    const qreal left = across & Qt::AlignHCenter ? room / 2 : across & Qt::AlignRight ? room : 0;
    painter.setPen(palette().color(foregroundRole()));
    shown.layout.draw(&painter, QPointF(left, 0));
}

void LaidOutLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) lines_.clear();
    QLabel::changeEvent(event);
}

}  // namespace zzp
