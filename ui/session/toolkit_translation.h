// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QTranslator>

namespace zzp {

// Qt's own texts (the context menus' "Copy" and "Select All", the dialogs'
// buttons) in Japanese for as long as this lives, whatever the player's
// locale: every other text of the game is Japanese, and a menu half in
// English reads as a fault. Needs a QCoreApplication.
class ToolkitTranslation {
public:
    ToolkitTranslation();
    ~ToolkitTranslation();
    ToolkitTranslation(const ToolkitTranslation&) = delete;
    ToolkitTranslation& operator=(const ToolkitTranslation&) = delete;

    // One line for stderr when Qt's Japanese texts are not installed, naming
    // the package that brings them; empty when they are in use.
    QString missingNotice() const;

private:
    QTranslator translator_;
    bool installed_ = false;
};

}  // namespace zzp
