// SPDX-License-Identifier: MIT

#pragma once

#include <string>

namespace zzp {

// The kernel's lock on `zingzingpom.lock` in the score table's folder, which
// the copy of the game that plays on the table holds. Only the player's own
// regular file of that name will do, opened never through a link and never
// blocking: another user who can write the folder could otherwise lock a
// file of theirs at the name, or keep it from being locked with a FIFO, a
// folder or a link. Once locked, the name is looked at again, so a file
// renamed away meanwhile is not taken for the table's lock.
class LockFile {
public:
    static constexpr const char* kName = "zingzingpom.lock";

    enum class State {
        Held,
        // Another copy of the player's holds it.
        HeldElsewhere,
        // It cannot be had at all; problem() says why.
        Unusable,
    };

    // `folder` is the table's folder, open; it stays this one's caller's.
    explicit LockFile(int folder) : folder_(folder) {}
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // Tries once, without waiting.
    State take();
    // What is wrong with the lock file, said after its name.
    const std::string& problem() const { return problem_; }

private:
    bool open();
    bool stillNamed() const;
    void close();

    int folder_;
    int fd_ = -1;
    std::string problem_;
};

}  // namespace zzp
