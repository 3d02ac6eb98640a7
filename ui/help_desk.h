// SPDX-License-Identifier: MIT

#pragma once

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

    // The key F1 asks for a topic of its own.
    void showTopic(const std::string& helpFile, int topic);
    HelpEngine& engine() { return engine_; }

private:
    std::filesystem::path folder_;
    HelpEngine engine_;
};

}  // namespace zzp
