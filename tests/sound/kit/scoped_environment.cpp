// SPDX-License-Identifier: MIT

#include "tests/sound/kit/scoped_environment.h"

#include <cstdlib>

namespace zzp::testkit {

ScopedEnvironment::ScopedEnvironment(const Values& values) {
    for (const auto& [name, value] : values) {
        const char* old = std::getenv(name.c_str());
        saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
        setenv(name.c_str(), value.c_str(), 1);
    }
}

ScopedEnvironment::~ScopedEnvironment() {
    for (const auto& [name, value] : saved_) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

}  // namespace zzp::testkit
