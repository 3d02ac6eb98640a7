// SPDX-License-Identifier: MIT

#include "ui/windows/name_validator.h"

#include <QStringView>

#include <optional>
#include <string>

#include "scores/name_cleaner.h"

namespace zzp {

namespace {

// The UTF-16 units of the character at i: a whole surrogate pair or one unit.
qsizetype charLength(QStringView text, qsizetype i) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
    return pair ? 2 : 1;
}

// A lone surrogate is no character at all, though Qt would write it in UTF-8
// as "?", which a name holds.
std::optional<std::string> heldChar(QStringView c) {
    if (c.size() == 1 && c[0].isSurrogate()) return std::nullopt;
    return heldNameChar(c.toUtf8().toStdString());
}

}  // namespace

// The text is always acceptable once mended: a refused character simply
// does not appear, and the cursor stays after what was typed.
QValidator::State NameValidator::validate(QString& input, int& pos) const {
    QString kept;
    int keptPos = 0;
    for (qsizetype i = 0; i < input.size();) {
        const qsizetype length = charLength(input, i);
        const std::optional<std::string> held = heldChar(QStringView(input).mid(i, length));
        if (held) kept += QString::fromStdString(*held);
        i += length;
        if (i <= pos) keptPos = static_cast<int>(kept.size());
    }
    input = kept;
    pos = keptPos;
    return Acceptable;
}

}  // namespace zzp
