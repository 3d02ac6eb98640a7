// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "ui/screen_placement.h"

namespace zzp::test {
namespace {

struct Placement {
    const char* what;
    QRect screen;
    QRect available;
    QSize outer;
    QPoint corner;
};

// The main window's frame under a common window manager is 585 x 495.
const Placement kPlacements[] = {
    {"centred, halves rounded", {0, 0, 1024, 768}, {0, 0, 1024, 768}, {585, 495}, {220, 137}},
    {"even sizes", {0, 0, 800, 600}, {0, 0, 800, 600}, {400, 300}, {200, 150}},
    {"a panel at the top leaves room", {0, 0, 1024, 768}, {0, 24, 1024, 744}, {585, 495}, {220, 137}},
    {"taller than the screen: top edge", {0, 0, 640, 480}, {0, 0, 640, 480}, {585, 495}, {28, 0}},
    {"under a panel at the top", {0, 0, 640, 480}, {0, 24, 640, 456}, {585, 495}, {28, 24}},
    {"wider and taller: top-left corner", {0, 0, 320, 240}, {0, 0, 320, 240}, {585, 495}, {0, 0}},
    {"a second screen to the right", {1024, 0, 640, 480}, {1024, 0, 640, 480}, {400, 300}, {1144, 90}},
};

TEST(ScreenPlacementTest, CentresTheOuterSizeButKeepsTheFrameOnTheAvailableArea) {
    for (const Placement& p : kPlacements) {
        EXPECT_EQ(centredOn(p.screen, p.available, p.outer), p.corner) << p.what;
    }
}

}  // namespace
}  // namespace zzp::test
