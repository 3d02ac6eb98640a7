// SPDX-License-Identifier: MIT

#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QObject>
#include <QString>

#include <string_view>

class QSocketNotifier;

namespace zzp {

// What a later copy shows when the running one does not answer.
inline constexpr std::string_view kRunningCopyDoesNotAnswer =
    "Zing!Zing!Pom はもう起動していますが、応答がありません。";

// One copy of the game a user: two copies would each save the table they
// loaded over the other's. The first copy holds a lock in the user's runtime
// folder and listens on a socket beside it; a later copy asks it to come to
// the front and ends. A lock or socket left by a copy that crashed is taken
// over. The socket is a plain local one: the toolkit's network module would
// cost every start its libraries' loading and memory for one line each way.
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
    };

    // `folder` holds the lock and the socket; an empty one (no runtime
    // folder could be made) leaves the game unchecked.
    explicit SingleInstance(const QString& folder);
    ~SingleInstance() override;

    // Call once, before any window opens. Waits a few seconds at most, for a
    // copy that is still starting or busy. When the lock cannot be used at
    // all the game runs anyway, after a warning.
    Claim claim();

signals:
    void laterCopyStarted();

private:
    bool askRunningCopy(int timeoutMs);
    void listen();
    void acceptLaterCopies();
    bool hear(int socket, QByteArray& request);

    QString folder_;
    QString serverPath_;
    QLockFile lock_;
    int listening_ = -1;
};

}  // namespace zzp
