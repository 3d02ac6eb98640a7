// SPDX-License-Identifier: MIT

#include <QAction>
#include <QLabel>

#include <cctype>
#include <string>
#include <vector>

#include "tests/ui/platform_fixture.h"
#include "ui/windows/sprite_layer.h"
#include "ui/windows/twips.h"

namespace zzp::test {
namespace {

class TitleClickTest : public PlatformFixture, public testing::WithParamInterface<const char*> {};

TEST_P(TitleClickTest, AClickAnywhereOnItClosesItAndOpensTheMainWindow) {
    platform.start();
    TitleWindow* title = shownWindow<TitleWindow>();
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    const std::string name = GetParam();
    if (name.starts_with("Image1(")) {
        QTest::mouseClick(&title->sprites(), Qt::LeftButton, {}, title->ballPlace(name[7] - '0').center());
    } else {
        QTest::mouseClick(name.empty() ? title : &child<QWidget>(*title, GetParam()), Qt::LeftButton);
    }
    EXPECT_EQ(shownWindow<TitleWindow>(), nullptr);
    EXPECT_FALSE(title->isVisible());
    ASSERT_NE(shownWindow<MainWindow>(), nullptr);
    EXPECT_TRUE(shownWindow<MainWindow>()->isVisible());
    EXPECT_EQ(fakes.cues, std::vector<std::string>{"pon.wav"});
}

std::string controlName(const testing::TestParamInfo<const char*>& info) {
    std::string name;
    for (const char* c = info.param; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    }
    return name.empty() ? "Background" : name;
}

INSTANTIATE_TEST_SUITE_P(Controls, TitleClickTest, testing::Values("", "Label1", "Label2", "Image1(0)", "Image1(3)"),
                         controlName);

class TitleWindowTest : public PlatformFixture {};

// The version comes from the build, so this holds the build to the release.
TEST_F(TitleWindowTest, TheTitleLineShowsTheNameAndVersion) {
    platform.start();
    EXPECT_EQ(child<QLabel>(*shownWindow<TitleWindow>(), "Label1").text(), QStringLiteral("Zing!Zing!Pom Ver1.0"));
}

TEST_F(TitleWindowTest, AKeyClosesTheVersionWindowWithoutReachingTheMainWindow) {
    MainWindow& window = openMainWindow();
    window.action(MenuCommand::Version).trigger();
    TitleWindow* title = shownWindow<TitleWindow>();
    ASSERT_NE(title, nullptr);
    QTest::keyClick(title->windowHandle(), Qt::Key_Space);
    EXPECT_EQ(shownWindow<TitleWindow>(), nullptr);
    EXPECT_TRUE(model().promptTop == kPromptShownTop);
}

TEST_F(TitleWindowTest, TheBallsFollowTheModelAndChoosingVersionAgainKeepsThem) {
    MainWindow& window = openMainWindow();
    window.action(MenuCommand::Version).trigger();
    tick(ClockId::TitleTimer1, 14);
    TitleWindow* title = shownWindow<TitleWindow>();
    for (int i = 0; i < kTitleBalls; ++i) {
        const Sprite& ball = world().title.balls()[i];
        EXPECT_EQ(title->ballPlace(i).topLeft(), pixelPoint(ball.left, ball.top)) << i;
    }
    const QPoint at = title->ballPlace(0).topLeft();
    window.action(MenuCommand::Version).trigger();
    EXPECT_EQ(shownWindow<TitleWindow>(), title);
    EXPECT_EQ(title->ballPlace(0).topLeft(), at);
}

}  // namespace
}  // namespace zzp::test
