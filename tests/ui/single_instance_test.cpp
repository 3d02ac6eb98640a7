// SPDX-License-Identifier: MIT

#include <linux/sockios.h>
#include <sys/ioctl.h>

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <initializer_list>

#include <gtest/gtest.h>

#include "tests/ui/platform_fixture.h"
#include "ui/single_instance.h"

namespace zzp::test {
namespace {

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
    SingleInstance first{folder.path()};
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

TEST_F(SingleInstanceTest, AnythingElseOnTheSocketIsHungUpOn) {
    EXPECT_EQ(ask({"quit\n"}), "");
    EXPECT_EQ(ask({QByteArray(100, 'x')}), "") << "a request without a line end";
    EXPECT_EQ(frontRequests.count(), 0);
}

TEST(SingleInstanceWithoutLock, AnUnusableFolderLetsTheGameRun) {
    QTemporaryDir folder;
    for (const QString& place : {QString(), folder.filePath(QStringLiteral("missing"))}) {
        SingleInstance only(place);
        EXPECT_EQ(only.claim(), SingleInstance::Claim::First) << place.toStdString();
    }
}

using BringToFront = PlatformFixture;

TEST_F(BringToFront, AMinimizedMainWindowIsShownAgain) {
    MainWindow& window = openMainWindow();
    window.showMinimized();
    ASSERT_TRUE(window.isMinimized());
    platform.bringToFront();
    EXPECT_FALSE(window.isMinimized());
    EXPECT_TRUE(window.isVisible());
}

TEST_F(BringToFront, TheTitleWindowComesForwardBeforeTheMainWindowExists) {
    platform.start();
    platform.titleWindow()->showMinimized();
    platform.bringToFront();
    EXPECT_FALSE(platform.titleWindow()->isMinimized());
    EXPECT_EQ(platform.mainWindow(), nullptr);
}

}  // namespace
}  // namespace zzp::test
