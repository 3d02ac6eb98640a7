// SPDX-License-Identifier: MIT

#pragma once

#include <map>
#include <optional>
#include <string>

namespace zzp::testkit {

// Sets environment variables for one test and puts the old values back.
class ScopedEnvironment {
public:
    using Values = std::map<std::string, std::string>;

    explicit ScopedEnvironment(const Values& values);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::map<std::string, std::optional<std::string>> saved_;
};

}  // namespace zzp::testkit
