// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace zzp {

// The help viewer and what the help path lookup needs to know of the disk.
class HelpPort {
public:
    virtual ~HelpPort() = default;
    // The folder the help file ships in: the program's folder, or the
    // installed data folder.
    virtual std::string programFolder() = 0;
    virtual bool fileExists(const std::string& path) = 0;
    virtual void showContents(const std::string& helpFile) = 0;
    virtual void quit(const std::string& helpFile) = 0;
};

}  // namespace zzp
