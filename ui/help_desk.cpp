// SPDX-License-Identifier: MIT

#include "ui/help_desk.h"

#include <QString>

#include <utility>

#include "host/regular_file.h"

namespace zzp {

HelpDesk::HelpDesk(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::string HelpDesk::programFolder() { return folder_.string(); }

bool HelpDesk::fileExists(const std::string& path) { return regularFileExists(path); }

void HelpDesk::showContents(const std::string& helpFile) { engine_.showContents(QString::fromStdString(helpFile)); }

void HelpDesk::quit(const std::string&) { engine_.quit(); }

void HelpDesk::showTopic(const std::string& helpFile, int topic) {
    engine_.showTopic(QString::fromStdString(helpFile), topic);
}

}  // namespace zzp
