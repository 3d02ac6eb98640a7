// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "ui/x11/screen_placement.h"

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

struct Beside {
    const char* what;
    QRect available;
    QRect beside;
    QSize outer;
    QPoint corner;
};

// The main window's frame centred, and the help viewer's 522 x 446 beside it.
const Beside kBesides[] = {
    {"room at the right", {0, 0, 1920, 1080}, {667, 292, 585, 495}, {522, 446}, {1260, 292}},
    {"no room at the right: at the left", {0, 0, 1920, 1080}, {1300, 292, 585, 495}, {522, 446}, {770, 292}},
    {"room on neither side: the right edge", {0, 0, 1024, 768}, {220, 137, 585, 495}, {522, 446}, {502, 137}},
    {"more room at the left, but not enough", {0, 0, 1024, 768}, {300, 137, 585, 495}, {522, 446}, {502, 137}},
    {"kept above the bottom", {0, 0, 1920, 600}, {667, 300, 585, 495}, {522, 446}, {1260, 154}},
    {"a small screen under a panel: its top edge", {0, 24, 640, 456}, {28, 24, 585, 495}, {522, 446}, {118, 24}},
    {"a second screen to the right", {1920, 0, 1920, 1080}, {2587, 292, 585, 495}, {522, 446}, {3180, 292}},
};

TEST(ScreenPlacementTest, PlacesBesideAWindowWithinTheAvailableArea) {
    for (const Beside& b : kBesides) {
        EXPECT_EQ(besideOn(b.available, b.beside, b.outer, 8), b.corner) << b.what;
    }
}

}  // namespace
}  // namespace zzp::test
