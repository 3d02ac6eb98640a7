// SPDX-License-Identifier: MIT

#include "ui/ports/help_desk.h"

#include <QString>

#include <utility>

#include "host/regular_file.h"
#include "ui/x11/screen_placement.h"

namespace zzp {

HelpDesk::HelpDesk(std::filesystem::path folder)
    : folder_(std::move(folder)), engine_([this](QWidget& viewer) { place(viewer); }) {}

// Not over the window it is read beside, and not in a corner of the screen.
void HelpDesk::place(QWidget& viewer) const {
    if (besideOf_ && besideOf_->isVisible()) {
        placeBeside(viewer, *besideOf_);
    } else {
        centreOnScreen(viewer);
    }
}

std::string HelpDesk::programFolder() { return folder_.string(); }

bool HelpDesk::fileExists(const std::string& path) { return regularFileExists(path); }

void HelpDesk::showContents(const std::string& helpFile) { engine_.showContents(QString::fromStdString(helpFile)); }

void HelpDesk::quit(const std::string&) { engine_.quit(); }

void HelpDesk::showTopic(const std::string& helpFile, int topic) {
    engine_.showTopic(QString::fromStdString(helpFile), topic);
}

}  // namespace zzp
