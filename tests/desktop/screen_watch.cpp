// SPDX-License-Identifier: MIT

// Reads the game's main window off the X server for the desktop tests, one
// answer a line: a look takes a few milliseconds in this one program, where
// starting ImageMagick for each look took a tenth of a second, and three
// times that on a loaded machine.
//
// usage: zzp_screen_watch WINDOW FIELD_TOP
//   WINDOW the main window's id; FIELD_TOP the row, in the window, of the
//   play field's first row.
// Commands, one a line on standard input:
//   ball   the box of the player's ball (the only magenta and dark magenta
//          on the field): "W H X Y" in field pixels, or "none"

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

namespace {

constexpr int kFieldLeft = 2;
constexpr int kFieldWidth = 579;
constexpr int kFieldHeight = 397;

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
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
    Screen(xcb_window_t window, int fieldTop)
        : connection_(xcb_connect(nullptr, nullptr)), window_(window), fieldTop_(fieldTop) {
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
};

std::string told(const Box& box) {
    if (box.empty()) return "none";
    std::ostringstream said;
    said << box.right - box.left + 1 << ' ' << box.bottom - box.top + 1 << ' ' << box.left << ' ' << box.top;
    return said.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: zzp_screen_watch WINDOW FIELD_TOP\n");
        return 2;
    }
    Screen screen(static_cast<xcb_window_t>(std::stoul(argv[1])), std::stoi(argv[2]));
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "ball") {
            std::cout << told(screen.ball()) << std::endl;
        } else {
            std::cout << "unknown command: " << line << std::endl;
        }
    }
    return 0;
}
