// SPDX-License-Identifier: MIT

#include "tests/sound/kit/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <system_error>

extern char** environ;

namespace zzp::testkit {
namespace {

void check(int error, const char* what) {
    if (error != 0) {
        throw std::system_error(error, std::generic_category(), what);
    }
}

std::vector<std::string> mergedEnvironment(const ChildProcess::Environment& extra) {
    std::vector<std::string> merged;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        if (!extra.contains(text.substr(0, text.find('=')))) {
            merged.push_back(text);
        }
    }
    for (const auto& [name, value] : extra) {
        merged.push_back(name + "=" + value);
    }
    return merged;
}

std::vector<char*> pointers(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings) {
        result.push_back(s.data());
    }
    result.push_back(nullptr);
    return result;
}

// posix_spawn's file actions, freed however the spawn ends.
class FileActions {
public:
    FileActions() { check(posix_spawn_file_actions_init(&actions_), "posix_spawn_file_actions_init"); }
    ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &actions_; }

private:
    posix_spawn_file_actions_t actions_{};
};

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const Environment& extra,
                           const std::filesystem::path& errorLog, Output output) {
    FileActions actions;
    check(posix_spawn_file_actions_addopen(actions.get(), STDIN_FILENO, "/dev/null", O_RDONLY, 0), "stdin");
    check(posix_spawn_file_actions_addopen(actions.get(), STDERR_FILENO, errorLog.c_str(),
                                           O_WRONLY | O_CREAT | O_APPEND, 0600),
          "stderr");
    int pipeFds[2] = {-1, -1};
    if (output == Output::Pipe) {
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            check(errno, "pipe2");
        }
        check(posix_spawn_file_actions_adddup2(actions.get(), pipeFds[1], STDOUT_FILENO), "stdout");
    } else {
        check(posix_spawn_file_actions_addopen(actions.get(), STDOUT_FILENO, "/dev/null", O_WRONLY, 0), "stdout");
    }
    auto args = argv;
    auto env = mergedEnvironment(extra);
    const int error =
        posix_spawnp(&pid_, args.front().c_str(), actions.get(), nullptr, pointers(args).data(), pointers(env).data());
    if (output == Output::Pipe) {
        close(pipeFds[1]);
        outputFd_ = pipeFds[0];
    }
    if (error != 0) {
        close(outputFd_);
        check(error, argv.front().c_str());
    }
}

ChildProcess::~ChildProcess() {
    stop();
    if (outputFd_ >= 0) {
        close(outputFd_);
    }
}

void ChildProcess::signal(int number) const {
    if (pid_ > 0) {
        kill(pid_, number);
    }
}

bool ChildProcess::running() {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == pid_) {
        pid_ = -1;
    }
    return pid_ > 0;
}

void ChildProcess::stop() {
    if (pid_ <= 0) {
        return;
    }
    kill(pid_, SIGCONT);  // a paused program cannot act on SIGTERM
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

bool inPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (!folder.empty() && access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0) {
            return true;
        }
    }
    return false;
}

}  // namespace zzp::testkit
