// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "core/main_window_model.h"

namespace zzp {
namespace {

// What the platform's timers hear.
class HeardClocks final : public ClockPort {
public:
    void clockSwitched(ClockId id, bool enabled) override { switches.emplace_back(id, enabled); }
    void intervalChanged(ClockId, int) override {}

    std::vector<std::pair<ClockId, bool>> switches;
};

// The platform learns of the design state by the port alone: the three
// clocks of a new window run from the start, and a round's end stops them all.
TEST(MainWindowModel, ANewWindowsClocksRunUntilARoundsEndStopsThem) {
    HeardClocks clocks;
    MainWindowModel form(clocks);
    using Switch = std::pair<ClockId, bool>;
    EXPECT_EQ(clocks.switches,
              (std::vector<Switch>{{ClockId::Timer1, true}, {ClockId::Timer2, true}, {ClockId::Timer3, true}}));
    clocks.switches.clear();
    form.stopClocks();
    EXPECT_EQ(clocks.switches,
              (std::vector<Switch>{{ClockId::Timer1, false}, {ClockId::Timer2, false}, {ClockId::Timer3, false}}));
}

// Before any round setup, every sprite of the design stands whole on the
// field, the five lamps on the one spot they keep, and the start prompt is
// shown.
TEST(MainWindowModel, TheDesignKeepsEverySpriteOnTheFieldAndTheLampsOnOneSpot) {
    HeardClocks clocks;
    const MainWindowModel form(clocks);
    std::vector<const Sprite*> onField{&form.playerBall};
    for (const Sprite& ball : form.targets) onField.push_back(&ball);
    for (const Sprite& obstacle : form.obstacles) onField.push_back(&obstacle);
    for (std::size_t i = 0; i < onField.size(); ++i) {
        const Sprite& s = *onField[i];
        EXPECT_TRUE(s.left >= 0 && s.top >= 0 && s.right() <= form.field.width() && s.bottom() <= form.field.height())
            << "sprite " << i << " at " << s.left << ", " << s.top;
    }
    // Where in the indicator box a lit lamp shows: no round setup moves them.
    for (const Sprite& lamp : form.lamps) {
        EXPECT_EQ(lamp.left, 90);
        EXPECT_EQ(lamp.top, 90);
    }
    EXPECT_EQ(form.promptTop, kPromptShownTop);
}

}  // namespace
}  // namespace zzp
