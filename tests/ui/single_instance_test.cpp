// SPDX-License-Identifier: MIT

#include <fcntl.h>
#include <grp.h>
#include <linux/sockios.h>
#include <poll.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/ui/platform_fixture.h"
#include "ui/session/lock_file.h"
#include "ui/session/single_instance.h"

namespace zzp::test {
namespace {

namespace fs = std::filesystem;

fs::path localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// This process's open files.
long openFiles() {
    const fs::directory_iterator files("/proc/self/fd");
    return std::distance(begin(files), end(files));
}

// What the socket has sent that its peer has not read yet.
int unread(const QLocalSocket& socket) {
    int bytes = 0;
    return ::ioctl(int(socket.socketDescriptor()), SIOCOUTQ, &bytes) == 0 ? bytes : -1;
}

// The first copy's side, with a later copy's request written by hand. Both
// ends share this thread, so every wait lets the events run.
class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    }

    // Sends `request` as a later copy would, in the pieces given, each one
    // taken in by the first copy before the next is sent; returns the reply,
    // empty when the first copy hung up without one.
    QByteArray ask(std::initializer_list<QByteArray> request) {
        QLocalSocket later;
        later.connectToServer(folder.filePath(QStringLiteral("zingzingpom.socket")));
        if (!QTest::qWaitFor([&] { return later.state() == QLocalSocket::ConnectedState; })) return "not connected";
        for (const QByteArray& piece : request) {
            later.write(piece);
            later.flush();
            if (!QTest::qWaitFor([&] { return unread(later) == 0; })) return "not read";
        }
        const bool ended =
            QTest::qWaitFor([&] { return later.canReadLine() || later.state() == QLocalSocket::UnconnectedState; });
        return ended ? later.readLine() : "no answer";
    }

    QTemporaryDir folder;
    SingleInstance first{localPath(folder.path())};
    QSignalSpy frontRequests{&first, &SingleInstance::laterCopyStarted};
};

TEST_F(SingleInstanceTest, ALaterCopyIsAnsweredOnceTheFirstHasComeToTheFront) {
    EXPECT_EQ(ask({"front\n"}), "done\n");
    EXPECT_EQ(frontRequests.count(), 1);
    EXPECT_EQ(ask({"front\n"}), "done\n") << "every later copy is answered";
    EXPECT_EQ(frontRequests.count(), 2);
    EXPECT_EQ(ask({"fr", "ont\n"}), "done\n") << "a request that comes in pieces";
    EXPECT_EQ(frontRequests.count(), 3);
}

// A later copy passes on what its launcher gave it, whatever of it there is,
// to the running copy; nothing the socket must not carry gets through.
TEST(SingleInstanceToken, ALaterCopyPassesItsLaunchersTokenOn) {
    struct Case {
        const char* what;
        LaunchToken sent;
        LaunchToken heard;
    };
    const std::string tooLong(300, 'x');
    const Case cases[] = {
        {"nothing", {}, {}},
        {"an X11 startup id", {"kwin-123-host-zingzingpom_TIME4567", ""}, {"kwin-123-host-zingzingpom_TIME4567", ""}},
        {"a Wayland token", {"", "7b1f3c2e-token"}, {"", "7b1f3c2e-token"}},
        {"both",
         {"gnome-shell/app/1-0-host_TIME99", "gnome-shell/app/1-0-host_TIME99"},
         {"gnome-shell/app/1-0-host_TIME99", "gnome-shell/app/1-0-host_TIME99"}},
        {"a line end or a tab", {"id\nfront", "to\tken"}, {}},
        {"too long a token", {"", tooLong}, {}},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        SingleInstance first(localPath(folder.path()));
        ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
        std::optional<LaunchToken> heard;
        QObject::connect(&first, &SingleInstance::laterCopyStarted, [&](const LaunchToken& launch) { heard = launch; });
        // The later copy's claim blocks its thread: it runs in a thread of its own.
        std::thread later([&] {
            SingleInstance second(localPath(folder.path()), c.sent);
            EXPECT_EQ(second.claim(), SingleInstance::Claim::Later) << c.what;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return heard.has_value(); })) << c.what;
        later.join();
        ASSERT_TRUE(heard) << c.what;
        EXPECT_EQ(heard->startupId, c.heard.startupId) << c.what;
        EXPECT_EQ(heard->activationToken, c.heard.activationToken) << c.what;
    }
}

TEST_F(SingleInstanceTest, AnythingElseOnTheSocketIsHungUpOn) {
    EXPECT_EQ(ask({"quit\n"}), "");
    EXPECT_EQ(ask({QByteArray(100, 'x')}), "") << "a request without a line end";
    EXPECT_EQ(frontRequests.count(), 0);
}

// A copy that has said nothing for a second is no copy of the game.
TEST_F(SingleInstanceTest, ASilentConnectionIsHungUpOn) {
    QLocalSocket silent;
    silent.connectToServer(folder.filePath(QStringLiteral("zingzingpom.socket")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.state() == QLocalSocket::ConnectedState; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent.state() == QLocalSocket::UnconnectedState; }));
    EXPECT_EQ(ask({"front\n"}), "done\n");
}

// Connects `count` times to a socket and says nothing, from a process of its
// own with files enough for that, until it is killed.
class SilentPeers {
public:
    SilentPeers(const fs::path& socket, int count) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        int ready[2];
        if (::pipe(ready) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            rlimit files{};
            ::getrlimit(RLIMIT_NOFILE, &files);
            files.rlim_cur = rlim_t(count) + 64;
            bool connected = ::setrlimit(RLIMIT_NOFILE, &files) == 0;
            for (int peer = 0; connected && peer < count; ++peer) {
                const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                connected = s >= 0 && ::connect(s, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
            }
            const char said = connected ? 'y' : 'n';
            (void)!::write(ready[1], &said, 1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        ready_ = ready[0];
    }
    ~SilentPeers() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        if (ready_ >= 0) ::close(ready_);
    }

    // Lets the events run meanwhile, so the other end can take them in.
    bool connected() const {
        if (ready_ < 0 || child_ < 0) return false;
        const bool told = QTest::qWaitFor(
            [&] {
                pollfd told{ready_, POLLIN, 0};
                return ::poll(&told, 1, 0) == 1;
            },
            60000);
        char said = 'n';
        return told && ::read(ready_, &said, 1) == 1 && said == 'y';
    }

private:
    pid_t child_ = -1;
    int ready_ = -1;
};

// The game may open 1,024 files here, the usual limit; more silent
// connections than that must neither use them up nor keep a later copy
// from being answered.
TEST_F(SingleInstanceTest, ManySilentConnectionsLeaveTheFilesAndALaterCopyAnswered) {
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_max < 1200) GTEST_SKIP() << "too few files allowed for the peers";
    const rlimit before = files;
    files.rlim_cur = 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);
    const long filesBefore = openFiles();
    {
        const SilentPeers peers(localPath(folder.filePath(QStringLiteral("zingzingpom.socket"))), 1100);
        EXPECT_TRUE(peers.connected());
        EXPECT_EQ(ask({"front\n"}), "done\n");
        EXPECT_LE(openFiles(), filesBefore + 16) << "the silent connections are let go of";
    }
    ::setrlimit(RLIMIT_NOFILE, &before);
}

// Where no lock can be had, two copies could each save over the other's
// table: each plays without saving, and never takes itself for the first.
TEST(SingleInstanceWithoutLock, WhatCannotBeLockedLetsTheGamePlayWithoutSaving) {
    QTemporaryDir folder;
    for (const QString& place : {QString(), folder.filePath(QStringLiteral("missing"))}) {
        SingleInstance only(localPath(place));
        EXPECT_EQ(only.claim(), SingleInstance::Claim::Unguarded) << place.toStdString();
    }
}

// Another user who can write the folder could put any of these at the lock's
// name; the game never runs unguarded and saving for it.
TEST(SingleInstanceWithoutLock, SomethingElseAtTheLocksNameIsNoLock) {
    const struct {
        const char* what;
        void (*make)(const fs::path& lock);
        const char* problem;
    } cases[] = {
        {"FIFO", [](const fs::path& lock) { ASSERT_EQ(::mkfifo(lock.c_str(), 0666), 0); }, "is not a regular file"},
        {"folder", [](const fs::path& lock) { fs::create_directory(lock); }, "is a folder"},
        {"link", [](const fs::path& lock) { fs::create_symlink(lock.parent_path() / "zpom.ini", lock); },
         "is a symbolic link"},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const fs::path path = localPath(folder.path());
        std::ofstream(path / "zpom.ini") << "scores\n";
        c.make(path / "zingzingpom.lock");
        SingleInstance first(path);
        EXPECT_EQ(first.claim(), SingleInstance::Claim::Unguarded) << c.what;
        const int fd = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        LockFile lock(fd);
        EXPECT_EQ(lock.take(), LockFile::State::Unusable) << c.what;
        EXPECT_EQ(lock.problem(), c.problem) << c.what;
        ::close(fd);
    }
}

// A lock file renamed away while a copy plays would let the next copy lock
// a fresh one and play beside it; the copy that listens still answers.
TEST(SingleInstanceLockFile, RenamedAwayItStillKeepsASecondCopyFromPlaying) {
    QTemporaryDir folder;
    const fs::path path = localPath(folder.path());
    SingleInstance first(path);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    const QSignalSpy frontRequests(&first, &SingleInstance::laterCopyStarted);
    fs::rename(path / "zingzingpom.lock", path / "moved");
    std::atomic<bool> claimed{false};
    SingleInstance::Claim second = SingleInstance::Claim::First;
    // The first copy answers from this thread's events.
    std::thread later([&] {
        second = SingleInstance(path).claim();
        claimed = true;
    });
    const bool done = QTest::qWaitFor([&] { return claimed.load(); }, 60000);
    later.join();
    ASSERT_TRUE(done);
    EXPECT_EQ(second, SingleInstance::Claim::Later);
    EXPECT_EQ(frontRequests.count(), 1);
}

constexpr uid_t kOtherUser = 4242;

// In a child process: takes another user's ids for good.
bool becomeOtherUser() {
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 &&
           ::setresuid(kOtherUser, kOtherUser, kOtherUser) == 0;
}

// Forks a process that takes another user's ids and acts as a copy of the
// game of theirs: it listens on the socket in `folder` and answers every
// request as a running copy would; first, when told to, it makes and locks
// a lock file of its own. Killed when this goes.
class OtherUsersCopy {
public:
    OtherUsersCopy(const fs::path& folder, bool locks) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            const char said = becomeOtherUser() && (!locks || lock(folder)) && listen(folder) ? 'y' : 'n';
            (void)!::write(ready[1], &said, 1);
            for (;;) answer();
        }
        ::close(ready[1]);
        ready_ = ready[0];
    }
    ~OtherUsersCopy() {
        if (child_ > 0) {
            ::kill(child_, SIGKILL);
            ::waitpid(child_, nullptr, 0);
        }
        if (ready_ >= 0) ::close(ready_);
    }

    bool listening() const {
        char said = 'n';
        return ready_ >= 0 && ::read(ready_, &said, 1) == 1 && said == 'y';
    }

private:
    static bool lock(const fs::path& folder) {
        const int fd = ::open((folder / "zingzingpom.lock").c_str(), O_RDWR | O_CREAT | O_EXCL, 0666);
        return fd >= 0 && ::fchmod(fd, 0666) == 0 && ::flock(fd, LOCK_EX) == 0;
    }
    bool listen(const fs::path& folder) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const fs::path socket = folder / "zingzingpom.socket";
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        listening_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        return listening_ >= 0 &&
               ::bind(listening_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
               ::chmod(socket.c_str(), 0777) == 0 && ::listen(listening_, 8) == 0;
    }
    void answer() const {
        const int peer = ::accept(listening_, nullptr, nullptr);
        char request[64];
        if (peer >= 0 && ::read(peer, request, sizeof request) > 0) (void)!::write(peer, "done\n", 5);
        if (peer >= 0) ::close(peer);
    }

    pid_t child_ = -1;
    int ready_ = -1;
    int listening_ = -1;
};

// In a folder shared with another user, a copy of theirs (or anything that
// answers as one) must neither send the player's game away with no word nor
// keep the lock from the player: the player's game either plays without
// saving, told why, or says that the copy holding the lock does not answer.
TEST(SingleInstanceSharedFolder, AnotherUsersCopyIsNotTakenForThePlayers) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
    const struct {
        const char* what;
        bool theirLock;
        SingleInstance::Claim expected;
    } cases[] = {
        {"their own lock file, locked, and a socket that answers", true, SingleInstance::Claim::Unguarded},
        {"the player's lock held, and a socket of theirs that answers", false, SingleInstance::Claim::NoAnswer},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const fs::path path = localPath(folder.path());
        ASSERT_EQ(::chmod(path.c_str(), 01777), 0);
        // A copy of the player's that holds the lock but does not listen.
        const int held =
            c.theirLock ? -1 : ::open((path / "zingzingpom.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (!c.theirLock) {
            ASSERT_EQ(::flock(held, LOCK_EX), 0);
        }
        {
            const OtherUsersCopy theirs(path, c.theirLock);
            ASSERT_TRUE(theirs.listening()) << c.what;
            SingleInstance players(path);
            EXPECT_EQ(players.claim(), c.expected) << c.what;
        }
        if (held >= 0) ::close(held);
    }
}

// The player's own lock file made read-only is locked all the same: the
// kernel's lock needs no writing. Root may write any file, so the test plays
// as another user, in a process of its own.
TEST(SingleInstanceLockFile, AReadOnlyLockFileOfThePlayersIsLocked) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user, whom a read-only file keeps from writing";
    QTemporaryDir folder;
    const fs::path path = localPath(folder.path());
    const fs::path lock = path / "zingzingpom.lock";
    std::ofstream(lock).flush();
    ASSERT_EQ(::chmod(lock.c_str(), 0444), 0);
    for (const fs::path& own : {path, lock}) {
        ASSERT_EQ(::chown(own.c_str(), kOtherUser, kOtherUser), 0);
    }
    const pid_t child = ::fork();
    if (child == 0) {
        const bool other = becomeOtherUser();
        SingleInstance only(path);
        const bool first = other && only.claim() == SingleInstance::Claim::First;
        ::_exit(first && fs::is_socket(path / "zingzingpom.socket") ? 0 : 1);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player's copy took no lock and did not listen";
}

// The lock is the kernel's, on the file: whatever the file holds, it is
// free once no copy holds it, and held while one does.
TEST(SingleInstanceLockFile, WhatItHoldsNeitherKeepsNorLetsInASecondCopy) {
    for (const std::string& left :
         {std::string(), std::string("not a number\n"), std::string("\n"),
          std::string("4294967296\nhost\nzingzingpom\n"), std::to_string(::getpid()) + "\n\nzingzingpom\n"}) {
        QTemporaryDir folder;
        const fs::path lock = localPath(folder.filePath(QStringLiteral("zingzingpom.lock")));
        std::ofstream(lock, std::ios::binary) << left;
        SingleInstance first(localPath(folder.path()));
        EXPECT_EQ(first.claim(), SingleInstance::Claim::First) << "left behind: " << left;
        std::ofstream(lock, std::ios::binary | std::ios::trunc) << left;
        if (left.empty()) {
            // Its socket answers no one while this test holds the thread.
            SingleInstance second(localPath(folder.path()));
            EXPECT_EQ(second.claim(), SingleInstance::Claim::NoAnswer);
        }
    }
}

using BringToFront = PlatformFixture;

TEST_F(BringToFront, AMinimizedMainWindowIsShownAgain) {
    MainWindow& window = openMainWindow();
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    platform.bringToFront({});
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(BringToFront, TheTitleWindowComesForwardBeforeTheMainWindowExists) {
    platform.start();
    shownWindow<TitleWindow>()->showMinimized();
    platform.bringToFront({});
    EXPECT_FALSE(shownWindow<TitleWindow>()->isMinimized());
    EXPECT_EQ(shownWindow<MainWindow>(), nullptr);
}

}  // namespace
}  // namespace zzp::test
