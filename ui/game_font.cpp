// SPDX-License-Identifier: MIT

#include "ui/game_font.h"

#include <algorithm>
#include <cmath>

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

QStringList familiesOf(FontRole role) {
    QStringList names;
    for (const FontFamilies& entry : kFontRoles) {
        if (entry.role != role) continue;
        for (const char* name : entry.families) names.append(QString::fromUtf8(name));
    }
    return names;
}

}  // namespace

QFont gameFont(FontRole role, FontStyle style) {
    QFont font;
    font.setFamilies(familiesOf(role));
    font.setPointSizeF(style.points);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

// Each size measured loads a font of its own, which is slow: the first
// measure gives the size in one step, and a step down only mends rounding.
QFont fittedFont(QFont font, const QString& text, int width) {
    const double measured = QFontMetricsF(font).boundingRect(text).right();
    if (measured <= width) return font;
    font.setPointSizeF(std::max(kFitStep, std::floor(font.pointSizeF() * width / measured / kFitStep) * kFitStep));
    while (font.pointSizeF() > kFitStep && QFontMetricsF(font).boundingRect(text).right() > width) {
        font.setPointSizeF(font.pointSizeF() - kFitStep);
    }
    return font;
}

}  // namespace zzp
