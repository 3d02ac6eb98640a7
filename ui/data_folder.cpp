// SPDX-License-Identifier: MIT

#include "ui/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/help_and_exit.h"

namespace zzp {
namespace {

constexpr const char* kInstalledFromProgram = "../share/zingzingpom";

std::filesystem::path toPath(const QString& folder) { return QFile::encodeName(folder).toStdString(); }

}  // namespace

std::filesystem::path dataFolder() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    if (programFolder.exists(QLatin1String(kHelpFileName))) return toPath(programFolder.path());
    return toPath(QDir::cleanPath(programFolder.filePath(QLatin1String(kInstalledFromProgram))));
}

}  // namespace zzp
