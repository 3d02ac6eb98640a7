// SPDX-License-Identifier: MIT

#pragma once

#include <QPointer>
#include <QWidget>

#include <filesystem>
#include <string>

#include "core/help_port.h"
#include "ui/help/help_engine.h"

namespace zzp {

// The game's help: the help file's folder and the help viewer.
class HelpDesk final : public HelpPort {
public:
    explicit HelpDesk(std::filesystem::path folder);

    std::string programFolder() override;
    bool fileExists(const std::string& path) override;
    void showContents(const std::string& helpFile) override;
    void quit(const std::string& helpFile) override;

    // The viewer first opens beside `window` while that is on screen, else
    // centred on the screen.
    void placeViewerBeside(QWidget* window) { besideOf_ = window; }
    // The key F1 asks for a topic of its own.
    void showTopic(const std::string& helpFile, int topic);
    HelpEngine& engine() { return engine_; }

private:
    void place(QWidget& viewer) const;

    std::filesystem::path folder_;
    QPointer<QWidget> besideOf_;
    HelpEngine engine_;
};

}  // namespace zzp
