// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>

#include <cstddef>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "ui/session/launch_token.h"
#include "ui/session/lock_file.h"

class QByteArray;
class QDeadlineTimer;
class QSocketNotifier;

namespace zzp {

// What a later copy shows when the running one does not answer.
inline constexpr std::string_view kRunningCopyDoesNotAnswer =
    "Zing!Zing!Pom はもう起動していますが、応答がありません。";
// What a copy shows that plays without saving, as no lock can be had.
inline constexpr std::string_view kPlayingWithoutSaving =
    "得点ファイル「zpom.ini」のロックが取れないため、今回は得点を保存しません。";

// One copy of the game for each score table: two copies would each save the
// table they loaded over the other's. The first copy holds a lock on a file
// beside the table (LockFile), so every copy that would share the table finds
// the same lock, whatever else its environment says, and listens on a socket
// beside it; a later copy asks it to come to the front and ends. The lock is
// the kernel's, so the death of its holder frees it, however the lock file
// looks. Only a copy of the player's own is believed on the socket: the
// kernel tells who listens on it. The socket is a plain local one: the
// toolkit's network module would cost every start its libraries' loading and
// memory for one line each way.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Claim {
        // No other copy runs; later ones are heard as `laterCopyStarted`.
        First,
        // The running copy has come to the front; this one is to end.
        Later,
        // A copy holds the lock but has not answered in time.
        NoAnswer,
        // No lock can be had: this copy is to play without saving.
        Unguarded,
    };

    // `folder` holds the score file, and so the lock and the socket;
    // `launch` is passed to a running copy, to come to the front with.
    explicit SingleInstance(const std::filesystem::path& folder, LaunchToken launch = {});
    ~SingleInstance() override;

    // Call once, before any window opens. Waits a few seconds at most, for a
    // copy that is still starting or busy.
    Claim claim();

signals:
    // With what the later copy's launcher gave it, if anything.
    void laterCopyStarted(const zzp::LaunchToken& launch);

private:
    // What asking on the socket came to.
    enum class Asked { NoCopy, Answered, Silent };

    std::string openFolder();
    Claim claimHeld(const QDeadlineTimer& deadline);
    Asked askRunningCopy(const QDeadlineTimer& deadline) const;
    void listen();
    void acceptLaterCopies();
    void waitForRequest(int peer, QByteArray request);
    void hangUp(QSocketNotifier* peer);
    bool hear(int socket, QByteArray& request);

    std::filesystem::path folder_;
    LaunchToken launch_;
    // The folder, open, so that a socket too deep for a socket address is
    // still reached through it.
    int folderFd_ = -1;
    std::string serverAddress_;
    std::optional<LockFile> lock_;
    int listening_ = -1;
    // Later copies that have not yet said what they want, the oldest first.
    std::deque<QSocketNotifier*> waiting_;
};

}  // namespace zzp
