// SPDX-License-Identifier: MIT

// Starts a program under the current X display, runs a timed list of
// commands beside it (the keys a player would press), and reports:
//   start map_ms MS                     exec to its first window being mapped
//   span NAME cpu_ms C runs R hwm_kb H also_cpu_ms A...
// for each span asked for: the CPU its threads used in it, how often they
// were put on a CPU (its wake-ups), its peak resident memory at the span's
// end, and the CPU each process named with --also used in the same span.
// Times are milliseconds from the exec. The program is left to end by itself
// (the commands may end it) until --hold, then sent SIGTERM. A program that
// ends before a span has ended makes no figures of a life it did not have:
//   ended by_ms MS status S before_span NAME
// is printed in their place, the rest of the run is skipped, and the probe
// exits with status 3.
//
// usage: launch_probe [--hold MS] [--events FILE] [--span NAME FROM TO]...
//                     [--also PID]... -- PROGRAM [ARGS...]
// An events file holds lines "MS shell command", run in order at their times.

#include <X11/Xlib.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct RunTime {
    double cpuMs = 0;
    unsigned long long runs = 0;
};

// The scheduler's own count for every thread of a process: the time it ran
// and how many times it was put on a CPU. utime and stime are sampled at the
// timer interrupt and miss or overcount short wake-ups; this is exact.
RunTime runTime(pid_t pid) {
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    std::error_code error;
    RunTime total;
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        std::ifstream stat(task.path() / "schedstat");
        unsigned long long runNs = 0, waitNs = 0, runs = 0;
        if (stat >> runNs >> waitNs >> runs) {
            total.cpuMs += double(runNs) / 1e6;
            total.runs += runs;
        }
    }
    return total;
}

long peakResidentKb(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
    }
    return -1;
}

// Whether `child` has ended, and how. It is left a zombie, so its /proc
// entries stay for the caller to see that its counters are gone.
bool ended(pid_t child, int& status) {
    siginfo_t info{};
    if (waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0 || info.si_pid != child) {
        return false;
    }
    status = info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
    return true;
}

// Waits for the first MapNotify of a child of the root window, or for the
// child to end without one.
double waitForMap(Display* display, pid_t child, Clock::time_point start, double timeoutMs) {
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    int status = 0;
    while (msSince(start) < timeoutMs && !ended(child, status)) {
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
    std::this_thread::sleep_until(at);
}

struct Span {
    std::string name;
    double from, to;
    RunTime before;
    std::vector<RunTime> alsoBefore;
};

// One thing to do at a moment of the run.
struct Step {
    double at;
    enum { Command, SpanStart, SpanEnd } kind;
    std::string command;
    std::size_t span = 0;
};

std::vector<Step> readEvents(const char* file) {
    std::vector<Step> steps;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double at = 0;
        if (!(fields >> at)) continue;
        std::string command;
        std::getline(fields, command);
        steps.push_back({at, Step::Command, command});
    }
    return steps;
}

bool exited(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

// The first span still open at `at` (started or not), for the report of a
// program that ended before it.
const Span* openSpan(const std::vector<Span>& spans, double at) {
    const auto open = std::ranges::find_if(spans, [&](const Span& span) { return span.to >= at; });
    return open == spans.end() ? nullptr : &*open;
}

}  // namespace

int main(int argc, char** argv) {
    double holdMs = 1500;
    std::vector<Span> spans;
    std::vector<pid_t> also;
    std::vector<Step> steps;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string option = argv[i];
        if (option == "--hold" && i + 1 < argc) {
            holdMs = std::atof(argv[++i]);
        } else if (option == "--events" && i + 1 < argc) {
            steps = readEvents(argv[++i]);
        } else if (option == "--also" && i + 1 < argc) {
            also.push_back(std::atoi(argv[++i]));
        } else if (option == "--span" && i + 3 < argc) {
            spans.push_back({argv[i + 1], std::atof(argv[i + 2]), std::atof(argv[i + 3]), {}, {}});
            i += 3;
        } else {
            i = argc;
        }
    }
    if (i + 1 >= argc) {
        std::fprintf(stderr,
                     "usage: launch_probe [--hold MS] [--events FILE] [--span NAME FROM TO]... "
                     "[--also PID]... -- PROGRAM [ARGS...]\n");
        return 2;
    }
    for (std::size_t s = 0; s < spans.size(); ++s) {
        steps.push_back({spans[s].from, Step::SpanStart, {}, s});
        steps.push_back({spans[s].to, Step::SpanEnd, {}, s});
    }
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });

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
    std::printf("start map_ms %.2f\n", waitForMap(display, child, start, 20000));
    XCloseDisplay(display);
    // A program gone before a span's end has no counters left to read.
    const auto endedEarly = [&](double at) {
        int status = 0;
        const Span* span = openSpan(spans, at);
        if (span == nullptr || !ended(child, status)) return false;
        std::printf("ended by_ms %.0f status %d before_span %s\n", msSince(start), status, span->name.c_str());
        std::fprintf(stderr, "launch_probe: %s ended (status %d) before the span %s ended\n", argv[i + 1], status,
                     span->name.c_str());
        waitpid(child, nullptr, 0);
        return true;
    };
    bool gone = false;
    for (const Step& step : steps) {
        sleepUntil(start, step.at);
        if (endedEarly(step.at)) return 3;
        if (step.kind == Step::Command) {
            if (std::system(step.command.c_str()) != 0)
                std::fprintf(stderr, "launch_probe: %s failed\n", step.command.c_str());
            continue;
        }
        Span& span = spans[step.span];
        switch (step.kind) {
            case Step::Command:
                break;
            case Step::SpanStart:
                span.before = runTime(child);
                for (pid_t other : also) span.alsoBefore.push_back(runTime(other));
                break;
            case Step::SpanEnd: {
                const RunTime now = runTime(child);
                const long peakKb = peakResidentKb(child);
                // Ended while its counters were read: they may be a zombie's zeros.
                if (endedEarly(step.at)) return 3;
                std::printf("span %s cpu_ms %.3f runs %llu hwm_kb %ld", span.name.c_str(),
                            now.cpuMs - span.before.cpuMs, now.runs - span.before.runs, peakKb);
                for (std::size_t a = 0; a < also.size(); ++a) {
                    std::printf(" also_cpu_ms %.3f", runTime(also[a]).cpuMs - span.alsoBefore[a].cpuMs);
                }
                std::printf("\n");
                break;
            }
        }
    }
    while (msSince(start) < holdMs && !(gone = exited(child))) usleep(10000);
    if (!gone) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
    }
    return 0;
}
