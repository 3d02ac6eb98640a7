// SPDX-License-Identifier: MIT

#include "app/fresh_start.h"

#include <unistd.h>

#include <QByteArray>
#include <QtGlobal>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace zzp {

namespace {

// What the desktop hands the program so that its first window may take the
// focus, put back where Qt took it out of the environment once it read it.
void putBack(const char* name, const std::string& value) {
    if (!value.empty()) qputenv(name, QByteArray::fromStdString(value));
}

}  // namespace

FreshStart::FreshStart(int argc, char** argv, LaunchToken launch)
    : arguments_(argv, argv + argc), launch_(std::move(launch)) {}

void FreshStart::againAtScale(double factor, const char* why) const {
    const QByteArray scale = QByteArray::number(factor);
    std::fprintf(stderr, "zingzingpom: %s, so it starts again at QT_SCALE_FACTOR=%s\n", why, scale.constData());
    std::fflush(stderr);
    qputenv("QT_SCALE_FACTOR", scale);
    putBack("DESKTOP_STARTUP_ID", launch_.startupId);
    putBack("XDG_ACTIVATION_TOKEN", launch_.activationToken);
    std::vector<char*> argv;
    for (const std::string& argument : arguments_) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv("/proc/self/exe", argv.data());
    std::fprintf(stderr, "zingzingpom: cannot start again (%s), so it goes on at the scale asked\n",
                 std::strerror(errno));
}

}  // namespace zzp
