// SPDX-License-Identifier: MIT

#include <linux/sockios.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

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

TEST(SingleInstanceWithoutLock, AnUnusableFolderLetsTheGameRun) {
    QTemporaryDir folder;
    for (const QString& place : {QString(), folder.filePath(QStringLiteral("missing"))}) {
        SingleInstance only(localPath(place));
        EXPECT_EQ(only.claim(), SingleInstance::Claim::First) << place.toStdString();
    }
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
    platform.titleWindow()->showMinimized();
    platform.bringToFront({});
    EXPECT_FALSE(platform.titleWindow()->isMinimized());
    EXPECT_EQ(platform.mainWindow(), nullptr);
}

}  // namespace
}  // namespace zzp::test
