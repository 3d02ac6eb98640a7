// SPDX-License-Identifier: MIT

// Reads the game's main window off the X server for the desktop tests, one
// answer a line. A look takes a few milliseconds in this one program, where
// starting ImageMagick for each look took a tenth of a second, and three
// times that on a loaded machine: long enough for the ball to fly further
// between two looks than a test can judge.
//
// usage: zzp_screen_watch WINDOW FIELD_TOP LAMP_TOP
//   WINDOW the main window's id; FIELD_TOP and LAMP_TOP the rows, in the
//   window, of the play field's first row and of the lamp box's first row.
// Commands, one a line on standard input:
//   ball                   the box of the player's ball (the only magenta
//                          and dark magenta on the field): "W H X Y" in
//                          field pixels, or "none"
//   ball changed SECONDS   waits until the box differs from the one last
//                          told, and tells it: "still" after SECONDS
//   lamp lit|dark SECONDS  waits until the lamp is lit (any pixel of its box
//                          not black) or dark: "yes", or "no" after SECONDS

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

constexpr int kFieldLeft = 2;
constexpr int kFieldWidth = 579;
constexpr int kFieldHeight = 397;
constexpr int kLampLeft = 180;
constexpr int kLampSize = 32;
// How often a wait looks again: a tick of the game is a hundred times longer.
constexpr std::chrono::milliseconds kLookAgain{1};

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
    bool operator==(const Box&) const = default;
    void add(int x, int y) {
        if (empty()) {
            left = right = x;
            top = bottom = y;
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
};

class Screen {
public:
    Screen(xcb_window_t window, int fieldTop, int lampTop)
        : connection_(xcb_connect(nullptr, nullptr)), window_(window), fieldTop_(fieldTop), lampTop_(lampTop) {
        if (xcb_connection_has_error(connection_) != 0) {
            std::fprintf(stderr, "zzp_screen_watch: cannot reach the X server\n");
            std::exit(1);
        }
    }
    ~Screen() { xcb_disconnect(connection_); }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    Box ball() {
        Box box;
        look(kFieldLeft, fieldTop_, kFieldWidth, kFieldHeight, [&](int x, int y, std::uint32_t rgb) {
            if (rgb == 0xff00ff || rgb == 0x800080) box.add(x, y);
        });
        return box;
    }

    bool lampLit() {
        bool lit = false;
        look(kLampLeft, lampTop_, kLampSize, kLampSize, [&](int, int, std::uint32_t rgb) { lit = lit || rgb != 0; });
        return lit;
    }

private:
    // Calls `pixel` with each pixel of the window's area, as 0xRRGGBB; an
    // area the server cannot give (the window not mapped) has no pixels.
    template <typename Pixel>
    void look(int left, int top, int width, int height, Pixel pixel) {
        const auto cookie = xcb_get_image(connection_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_,
                                          static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                                          static_cast<std::uint16_t>(width), static_cast<std::uint16_t>(height), ~0U);
        const std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> image(
            xcb_get_image_reply(connection_, cookie, nullptr), &std::free);
        // The test's server has 24 bits of colour, kept in 32.
        if (image == nullptr || xcb_get_image_data_length(image.get()) != width * height * 4) return;
        const std::uint8_t* data = xcb_get_image_data(image.get());
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = data + (y * width + x) * 4;
                pixel(x, y, std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
            }
        }
    }

    xcb_connection_t* connection_;
    xcb_window_t window_;
    int fieldTop_;
    int lampTop_;
};

// Looks until `holds` does, for at most `seconds`.
template <typename Condition>
bool within(double seconds, Condition holds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!holds()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(kLookAgain);
    }
    return true;
}

std::string told(const Box& box) {
    if (box.empty()) return "none";
    std::ostringstream said;
    said << box.right - box.left + 1 << ' ' << box.bottom - box.top + 1 << ' ' << box.left << ' ' << box.top;
    return said.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: zzp_screen_watch WINDOW FIELD_TOP LAMP_TOP\n");
        return 2;
    }
    Screen screen(static_cast<xcb_window_t>(std::stoul(argv[1])), std::stoi(argv[2]), std::stoi(argv[3]));
    Box lastBall;
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream command(line);
        std::string verb, state;
        double seconds = 0;
        command >> verb;
        if (line == "ball") {
            lastBall = screen.ball();
            std::cout << told(lastBall) << std::endl;
        } else if (verb == "ball" && command >> state >> seconds && state == "changed") {
            Box now;
            const bool moved = within(seconds, [&] { return !((now = screen.ball()) == lastBall); });
            lastBall = now;
            std::cout << (moved ? told(now) : "still") << std::endl;
        } else if (verb == "lamp" && command >> state >> seconds && (state == "lit" || state == "dark")) {
            const bool lit = state == "lit";
            std::cout << (within(seconds, [&] { return screen.lampLit() == lit; }) ? "yes" : "no") << std::endl;
        } else {
            std::cout << "unknown command: " << line << std::endl;
        }
    }
    return 0;
}
