// SPDX-License-Identifier: MIT

#include "ui/session/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace zzp {

// "qtbase" is the catalogue of Qt's widgets and dialogs; the game uses no
// other module's.
ToolkitTranslation::ToolkitTranslation() {
    installed_ = translator_.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                                  QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
                 QCoreApplication::installTranslator(&translator_);
}

ToolkitTranslation::~ToolkitTranslation() {
    if (installed_) QCoreApplication::removeTranslator(&translator_);
}

QString ToolkitTranslation::missingNotice() const {
    if (installed_) return {};
    return QStringLiteral(
        "zingzingpom: Qt's Japanese texts are not installed (Qt の日本語訳がありません), so its menus and "
        "buttons show in English: install qt6-translations-l10n");
}

}  // namespace zzp
