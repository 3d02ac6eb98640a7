// SPDX-License-Identifier: MIT

#include "ui/session/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <system_error>

namespace zzp {
namespace {

// Set by the build from the install layout.
constexpr const char* kInstalledFromProgram = ZZP_DATA_FROM_PROGRAM;

std::filesystem::path toPath(const QString& folder) { return QFile::encodeName(folder).toStdString(); }

}  // namespace

std::filesystem::path installedDataFolder() {
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return toPath(QDir::cleanPath(programFolder.filePath(QLatin1String(kInstalledFromProgram))));
}

std::vector<std::filesystem::path> dataFolders() {
    return {toPath(QCoreApplication::applicationDirPath()), installedDataFolder()};
}

std::filesystem::path findDataFile(std::string_view name, const std::vector<std::filesystem::path>& folders) {
    for (const std::filesystem::path& folder : folders) {
        std::error_code error;
        // One that cannot be looked at counts as missing, like one that is not there.
        if (std::filesystem::is_regular_file(folder / name, error)) return folder / name;
    }
    return folders.empty() ? std::filesystem::path(name) : folders.back() / name;
}

}  // namespace zzp
