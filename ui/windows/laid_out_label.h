// SPDX-License-Identifier: MIT

#pragma once

#include <QHash>
#include <QLabel>
#include <QString>
#include <QTextLayout>

#include <memory>

class QEvent;
class QPaintEvent;
class QPainter;

namespace zzp {

// A one-line plain-text label that lays out each text it shows once and, when
// painted, only draws it, where QLabel would: at the top, at the left or
// centred across. The time left changes ten times a second, running through
// the same texts in every round, and a label repaints whenever a picture moves
// over it: laying the line out again at every paint was most of its cost.
class LaidOutLabel : public QLabel {
    Q_OBJECT

public:
    LaidOutLabel(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    struct Line {
        Line(const QString& text, const QFont& font, const QPaintDevice* device) : layout(text, font, device) {}

        QTextLayout layout;
        // The line's whole advance, spaces at either end included, which it is centred on.
        qreal advance = 0;
        Qt::LayoutDirection direction = Qt::LeftToRight;
    };
    const Line& line(const QPainter& painter);

    // The texts shown so far in the current font, laid out.
    QHash<QString, std::shared_ptr<const Line>> lines_;
};

}  // namespace zzp
