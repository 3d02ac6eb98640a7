// SPDX-License-Identifier: MIT

#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zzp::testkit {

// A program run for a test, with its standard error in a log file and,
// optionally, its standard output readable through a pipe.
class ChildProcess {
public:
    using Environment = std::map<std::string, std::string>;
    enum class Output { Discard, Pipe };

    // Runs `argv` (searched in PATH) with this process's environment plus
    // `extra`. Throws std::system_error when it cannot be started.
    ChildProcess(const std::vector<std::string>& argv, const Environment& extra, const std::filesystem::path& errorLog,
                 Output output);
    // Stops the program if it still runs.
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Read end of the standard output pipe, or -1.
    int outputFd() const { return outputFd_; }
    void signal(int number) const;
    bool running();
    // Ends the program with SIGTERM and reaps it.
    void stop();

private:
    pid_t pid_ = -1;
    int outputFd_ = -1;
};

// Whether `program` is an executable somewhere in PATH.
bool inPath(const std::string& program);

}  // namespace zzp::testkit
