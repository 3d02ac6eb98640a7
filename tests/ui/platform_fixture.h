// SPDX-License-Identifier: MIT

#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "tests/ui/fake_clocks.h"
#include "tests/ui/fake_ports.h"
#include "tests/ui/shown_windows.h"
#include "ui/ports/help_desk.h"
#include "ui/ports/qt_platform.h"
#include "ui/windows/main_window.h"
#include "ui/windows/title_window.h"

namespace zzp::test {

// The real windows over the real game, with fixed draws and no sound, files
// or message boxes. The clocks are fakes that never fire: a test ticks them
// itself, so nothing depends on time.
class PlatformFixture : public testing::Test {
protected:
    // Windows closed during a test go only once control is back in an event
    // loop, which the tests never enter.
    void TearDown() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Start-up, then a click on the title window.
    MainWindow& openMainWindow() {
        platform.start();
        QTest::mouseClick(shownWindow<TitleWindow>(), Qt::LeftButton);
        return *shownWindow<MainWindow>();
    }

    // A key pressed and released as real input arrives, at the window.
    void press(Qt::Key key) { QTest::keyClick(shownWindow<MainWindow>()->windowHandle(), key); }

    void tick(ClockId id, int times = 1) {
        for (int i = 0; i < times; ++i) platform.tick(id);
    }

    // F2, then the target clock until the lamp lights and the countdown runs.
    void startRoundAndReveal() {
        press(Qt::Key_F2);
        for (int i = 0; i < kLongestReveal && !model().timer2.enabled(); ++i) tick(ClockId::Timer1);
        ASSERT_TRUE(model().timer2.enabled());
    }

    const World& world() { return platform.game().world(); }
    const MainWindowModel& model() { return *world().main; }
    const GameState& state() { return world().state; }

    static constexpr int kLongestReveal = 100;

    FakeClocks clocks;
    FakePorts fakes;
    HelpDesk help{ZZP_ASSETS_DIR};
    QtPlatform platform{{clocks, fakes, fakes, fakes, help, fakes}};
};

}  // namespace zzp::test
