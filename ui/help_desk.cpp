// SPDX-License-Identifier: MIT

#include "ui/help_desk.h"

#include <QString>

#include <system_error>
#include <utility>

namespace zzp {

HelpDesk::HelpDesk(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string HelpDesk::programFolder() { return folder_.string(); }

// A file that cannot be looked at counts as missing, like one that is not there.
bool HelpDesk::fileExists(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

void HelpDesk::showContents(const std::string& helpFile) { engine_.showContents(QString::fromStdString(helpFile)); }

void HelpDesk::quit(const std::string&) { engine_.quit(); }

void HelpDesk::showTopic(const std::string& helpFile, int topic) {
    engine_.showTopic(QString::fromStdString(helpFile), topic);
}

}  // namespace zzp
