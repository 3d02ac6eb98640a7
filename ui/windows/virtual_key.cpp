// SPDX-License-Identifier: MIT

#include "ui/windows/virtual_key.h"

#include <QKeyEvent>

#include <array>

#include "core/key_codes.h"

namespace zzp {
namespace {

struct KeyCode {
    int key;
    int code;
};

constexpr std::array<KeyCode, 27> kNamedKeys{{
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},      {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},     {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},      {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},         {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},     {Qt::Key_Up, 38},       {Qt::Key_Right, 39},       {Qt::Key_Down, 40},
    {Qt::Key_Print, 44},    {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},      {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},     {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
}};

struct KeyRange {
    int first;
    int last;
    int firstCode;
};

// Letters and digits carry their own character code; the function keys run
// on from F1's code.
constexpr std::array<KeyRange, 3> kKeyRanges{{
    {Qt::Key_A, Qt::Key_Z, 65},
    {Qt::Key_0, Qt::Key_9, 48},
    {Qt::Key_F1, Qt::Key_F24, kKeyF1},
}};

constexpr int kFirstKeypadDigit = 96;

}  // namespace

int virtualKeyOf(const QKeyEvent& event) {
    const int key = event.key();
    if (event.modifiers().testFlag(Qt::KeypadModifier) && key >= Qt::Key_0 && key <= Qt::Key_9) {
        return kFirstKeypadDigit + (key - Qt::Key_0);
    }
    for (const KeyCode& entry : kNamedKeys) {
        if (entry.key == key) return entry.code;
    }
    for (const KeyRange& range : kKeyRanges) {
        if (key >= range.first && key <= range.last) return range.firstCode + (key - range.first);
    }
    return kUnmappedKey;
}

}  // namespace zzp
