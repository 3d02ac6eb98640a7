// SPDX-License-Identifier: MIT

#pragma once

#include <QFont>
#include <QSize>
#include <QString>
#include <QStringList>

namespace zzp {

// The three typefaces the windows are drawn in.
enum class FontRole { ProportionalGothic, ProportionalMincho, Mincho };

struct FontStyle {
    double points;
    bool bold;
    bool italic = false;
};

// The typeface the windows were laid out in first, then Japanese faces that
// stand in for it where it is not installed.
QStringList fontFamilies(FontRole role);
// The first of these faces that is installed, under any name the font
// database knows it by, alone; all of them when none is.
QStringList firstInstalledFamily(const QStringList& families);
// In the first of the role's faces that is installed.
QFont gameFont(FontRole role, FontStyle style);

// The menu bar's: the score band's face at the toolkit's own size, so that
// its Japanese captions need no further face.
QFont menuFont();

// The stand-in faces run wider and taller than the faces they replace; a
// line that would be cut off at its own size, across or at the bottom, is set
// just small enough to fit instead. An empty text fits the height alone, for
// a label whose text changes.
QFont fittedFont(QFont font, const QString& text, QSize room);

// One line for stderr when no installed face can show Japanese, naming the
// packages that bring one; empty when there is one. Needs a QGuiApplication.
QString missingJapaneseFontNotice();

}  // namespace zzp
