// SPDX-License-Identifier: MIT

// Starts a program under the current X display and reports, as one JSON line:
// the milliseconds from exec to its first window being mapped, its peak
// resident memory, and the CPU seconds it used in a chosen span of its run.
//
// usage: launch_probe [--hold MS] [--cpu-from MS --cpu-to MS] -- PROGRAM [ARGS...]

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The run time of every thread of a process so far, in seconds. The
// scheduler's own count is exact, where utime and stime are sampled at the
// timer interrupt and miss or overcount short wake-ups.
double cpuSeconds(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    double total = 0;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "schedstat");
        unsigned long long runNs = 0;
        if (stat >> runNs) total += double(runNs) / 1e9;
    }
    return total;
}

// Waits for the first MapNotify of a child of the root window.
double waitForMap(Display* display, Clock::time_point start, double timeoutMs) {
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    while (msSince(start) < timeoutMs) {
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type == MapNotify) return msSince(start);
        }
        poll(&fd, 1, 10);
    }
    return -1;
}

void sleepUntil(Clock::time_point start, double ms) {
    const auto at = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
    while (Clock::now() < at) usleep(1000);
}

}  // namespace

int main(int argc, char** argv) {
    double holdMs = 1500, cpuFrom = -1, cpuTo = -1;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; i += 2) {
        if (i + 1 >= argc) return 2;
        const double value = std::atof(argv[i + 1]);
        if (!std::strcmp(argv[i], "--hold"))
            holdMs = value;
        else if (!std::strcmp(argv[i], "--cpu-from"))
            cpuFrom = value;
        else if (!std::strcmp(argv[i], "--cpu-to"))
            cpuTo = value;
        else
            return 2;
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr, "usage: launch_probe [--hold MS] [--cpu-from MS --cpu-to MS] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "launch_probe: no X display\n");
        return 1;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const auto start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[i + 1], argv + i + 1);
        _exit(127);
    }
    const double mapMs = waitForMap(display, start, 20000);
    double cpu = -1;
    if (cpuFrom >= 0 && cpuTo > cpuFrom) {
        sleepUntil(start, cpuFrom);
        const double before = cpuSeconds(child);
        sleepUntil(start, cpuTo);
        cpu = cpuSeconds(child) - before;
    }
    sleepUntil(start, std::max(holdMs, cpuTo));
    kill(child, SIGTERM);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    std::printf("{\"map_ms\": %.2f, \"peak_rss_kb\": %ld, \"cpu_s\": %.3f}\n", mapMs, usage.ru_maxrss, cpu);
    XCloseDisplay(display);
    return 0;
}
