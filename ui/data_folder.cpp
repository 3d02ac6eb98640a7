// SPDX-License-Identifier: MIT

#include "ui/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "core/help_and_exit.h"

namespace zzp {
namespace {

// Set by the build from the install layout.
constexpr const char* kInstalledFromProgram = ZZP_DATA_FROM_PROGRAM;

std::filesystem::path toPath(const QString& folder) { return QFile::encodeName(folder).toStdString(); }

}  // namespace

std::filesystem::path dataFolder() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    if (programFolder.exists(QLatin1String(kHelpFileName))) return toPath(programFolder.path());
    return toPath(QDir::cleanPath(programFolder.filePath(QLatin1String(kInstalledFromProgram))));
}

}  // namespace zzp
