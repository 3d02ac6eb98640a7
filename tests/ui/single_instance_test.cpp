// SPDX-License-Identifier: MIT

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "tests/ui/platform_fixture.h"
#include "ui/single_instance.h"

namespace zzp::test {
namespace {

// The first copy's side, with a later copy's request written by hand. Both
// ends share this thread, so every wait lets the events run.
class SingleInstanceTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_EQ(first.claim(), SingleInstance::Claim::First);
    }

    // Sends `request` as a later copy would; returns the reply, empty when
    // the first copy hung up without one.
    QByteArray ask(const QByteArray& request) {
        QLocalSocket later;
        later.connectToServer(folder.filePath(QStringLiteral("zingzingpom.socket")));
        if (!QTest::qWaitFor([&] { return later.state() == QLocalSocket::ConnectedState; })) return "not connected";
        later.write(request);
        const bool ended =
            QTest::qWaitFor([&] { return later.canReadLine() || later.state() == QLocalSocket::UnconnectedState; });
        return ended ? later.readLine() : "no answer";
    }

    QTemporaryDir folder;
    SingleInstance first{folder.path()};
    QSignalSpy frontRequests{&first, &SingleInstance::laterCopyStarted};
};

TEST_F(SingleInstanceTest, ALaterCopyIsAnsweredOnceTheFirstHasComeToTheFront) {
    EXPECT_EQ(ask("front\n"), "done\n");
    EXPECT_EQ(frontRequests.count(), 1);
    EXPECT_EQ(ask("front\n"), "done\n") << "every later copy is answered";
    EXPECT_EQ(frontRequests.count(), 2);
}

TEST_F(SingleInstanceTest, AnythingElseOnTheSocketIsHungUpOn) {
    EXPECT_EQ(ask("quit\n"), "");
    EXPECT_EQ(ask(QByteArray(100, 'x')), "") << "a request without a line end";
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
