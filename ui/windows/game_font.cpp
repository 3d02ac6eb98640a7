// SPDX-License-Identifier: MIT

#include "ui/windows/game_font.h"

#include <algorithm>
#include <cmath>

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QStringList>

#include <array>

namespace zzp {
namespace {

struct FontFamilies {
    FontRole role;
    std::array<const char*, 4> families;
};

// fontconfig resolves none of the windows' own face names, so the IPA faces of the same
// kind (proportional or fixed, Gothic or Mincho) follow them.
constexpr double kFitStep = 0.25;

constexpr std::array<FontFamilies, 3> kFontRoles{{
    {FontRole::ProportionalGothic, {"ＭＳ Ｐゴシック", "IPAPGothic", "IPAexGothic", "Noto Sans CJK JP"}},
    {FontRole::ProportionalMincho, {"ＭＳ Ｐ明朝", "IPAPMincho", "IPAexMincho", "Noto Serif CJK JP"}},
    {FontRole::Mincho, {"ＭＳ 明朝", "IPAMincho", "IPAexMincho", "Noto Serif CJK JP"}},
}};

// How many times over the line is too big for the room, the larger of its
// width and its height (ascent and descent) against the room's.
double overflow(const QFont& font, const QString& text, QSize room) {
    const QFontMetricsF metrics(font);
    return std::max(metrics.boundingRect(text).right() / room.width(), metrics.height() / room.height());
}

// Each role's face, found once: asking the font database whether a name is
// installed costs some 0.15 ms, and every label asks.
const QStringList& installedFamilies(FontRole role) {
    static std::array<QStringList, kFontRoles.size()> found;
    const auto index = static_cast<std::size_t>(role);
    Q_ASSERT(kFontRoles[index].role == role);
    if (found[index].isEmpty()) found[index] = firstInstalledFamily(fontFamilies(role));
    return found[index];
}

}  // namespace

QStringList fontFamilies(FontRole role) {
    QStringList names;
    for (const FontFamilies& entry : kFontRoles) {
        if (entry.role != role) continue;
        for (const char* name : entry.families) names.append(QString::fromUtf8(name));
    }
    return names;
}

// Given a list, the toolkit asks fontconfig for a sorted list of stand-ins
// (a sort of every installed face, some milliseconds on a desktop) for a first
// name it does not know, and again for every face it loads with names behind
// it; a single installed name is loaded outright. A letter the face lacks
// still falls back as in any text.
//
// Where fontconfig gives the faces localised names (ja_JP: "IPA P明朝" for
// IPAPMincho), the database lists those, and knows the others as aliases only
// once it is filled; the toolkit's first hasFamily looks up the alias before
// it fills the database, so asked first, IPAPMincho would not be found. The
// database is filled first, so every question gets the same answer.
QStringList firstInstalledFamily(const QStringList& families) {
    QFontDatabase::families();
    for (const QString& name : families) {
        if (QFontDatabase::hasFamily(name)) return {name};
    }
    return families;
}

QFont gameFont(FontRole role, FontStyle style) {
    QFont font;
    font.setFamilies(installedFamilies(role));
    font.setPointSizeF(style.points);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

QFont menuFont() {
    QFont font;
    font.setFamilies(installedFamilies(FontRole::ProportionalGothic));
    return font;
}

// Each size measured loads a font of its own, which is slow: the first
// measure gives the size in one step, and a step down only mends rounding.
QFont fittedFont(QFont font, const QString& text, QSize room) {
    const double measured = overflow(font, text, room);
    if (measured <= 1) return font;
    font.setPointSizeF(std::max(kFitStep, std::floor(font.pointSizeF() / measured / kFitStep) * kFitStep));
    while (font.pointSizeF() > kFitStep && overflow(font, text, room) > 1) {
        font.setPointSizeF(font.pointSizeF() - kFitStep);
    }
    return font;
}

QString missingJapaneseFontNotice() {
    if (!QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) return {};
    return QStringLiteral(
        "zingzingpom: no Japanese font is installed (日本語のフォントがありません), so the text shows as boxes: "
        "install fonts-ipafont-gothic and fonts-ipafont-mincho, or fonts-noto-cjk");
}

}  // namespace zzp
