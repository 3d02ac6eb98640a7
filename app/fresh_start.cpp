// SPDX-License-Identifier: MIT

#include "app/fresh_start.h"

#include <unistd.h>

#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zzp {

namespace {

// What the desktop hands the program so that its first window may take the
// focus: X11's startup notification and Wayland's activation. Qt takes them
// out of the environment once it has read them.
constexpr std::array<const char*, 2> kTokenVariables{"DESKTOP_STARTUP_ID", "XDG_ACTIVATION_TOKEN"};

}  // namespace

FreshStart::FreshStart(int argc, char** argv) : arguments_(argv, argv + argc) {
    for (std::size_t i = 0; i < kTokenVariables.size(); ++i) {
        if (qEnvironmentVariableIsSet(kTokenVariables[i])) tokens_[i] = qgetenv(kTokenVariables[i]);
    }
}

void FreshStart::againAtScale(double factor, const char* why) const {
    const QByteArray scale = QByteArray::number(factor);
    std::fprintf(stderr, "zingzingpom: %s, so it starts again at QT_SCALE_FACTOR=%s\n", why, scale.constData());
    std::fflush(stderr);
    qputenv("QT_SCALE_FACTOR", scale);
    for (std::size_t i = 0; i < kTokenVariables.size(); ++i) {
        if (tokens_[i]) qputenv(kTokenVariables[i], *tokens_[i]);
    }
    std::vector<char*> argv;
    for (const std::string& argument : arguments_) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "zingzingpom: cannot start again (%s), so it goes on at the scale asked\n",
                 std::strerror(errno));
}

}  // namespace zzp
