#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the game's sprites and icons and writes them as PNG files.

Every picture uses only the 16 classic palette colours and a one-bit mask
(alpha 0 or 255), so they look the same on any desktop and scale crisply.
Only the standard library is used: the PNG encoder is written out below.

Usage: make_pictures.py [OUTPUT_DIR]   (default: assets/pictures beside this tool)
"""

import math
import struct
import sys
import zlib
from pathlib import Path

SIZE = 32

BLACK = (0, 0, 0)
DARK_RED = (128, 0, 0)
DARK_GREEN = (0, 128, 0)
OLIVE = (128, 128, 0)
NAVY = (0, 0, 128)
PURPLE = (128, 0, 128)
TEAL = (0, 128, 128)
SILVER = (192, 192, 192)
GREY = (128, 128, 128)
RED = (255, 0, 0)
GREEN = (0, 255, 0)
YELLOW = (255, 255, 0)
BLUE = (0, 0, 255)
MAGENTA = (255, 0, 255)
CYAN = (0, 255, 255)
WHITE = (255, 255, 255)

PALETTE = frozenset({BLACK, DARK_RED, DARK_GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER,
                     GREY, RED, GREEN, YELLOW, BLUE, MAGENTA, CYAN, WHITE})

# name -> (main colour, darker shade of the same hue)
BALL_COLOURS = {
    "yellow": (YELLOW, OLIVE),
    "red": (RED, DARK_RED),
    "green": (GREEN, DARK_GREEN),
    "blue": (BLUE, NAVY),
    "grey": (SILVER, GREY),
    "magenta": (MAGENTA, PURPLE),
}

ICON_COLOUR = "magenta"
ICON_SIZES = (16, 22, 32, 48, 64, 128, 256)


class Canvas:
    """A square RGBA picture; None marks a transparent pixel."""

    def __init__(self, size):
        self.size = size
        self.pixels = [[None] * size for _ in range(size)]

    def fill(self, inside, colour):
        """Paints every pixel whose centre satisfies inside(x, y)."""
        for row in range(self.size):
            for col in range(self.size):
                if inside(col + 0.5, row + 0.5):
                    self.pixels[row][col] = colour

    def scaled(self, factor):
        """Each pixel becomes a factor x factor square, so no row or column is doubled unevenly."""
        out = Canvas(self.size * factor)
        out.pixels = [[pixel for pixel in line for _ in range(factor)]
                      for line in self.pixels for _ in range(factor)]
        return out

    def png(self):
        for line in self.pixels:
            for pixel in line:
                if pixel is not None and pixel not in PALETTE:
                    raise ValueError(f"colour {pixel} is not in the 16-colour palette")
        raw = b"".join(b"\x00" + b"".join(rgba(p) for p in line) for line in self.pixels)
        header = struct.pack(">IIBBBBB", self.size, self.size, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rgba(pixel):
    return bytes((0, 0, 0, 0)) if pixel is None else bytes(pixel + (255,))


def chunk(kind, data):
    crc = zlib.crc32(kind + data) & 0xFFFFFFFF
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", crc)


def disc(cx, cy, radius):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def ring_arc(cx, cy, inner, outer, start_deg, end_deg):
    """Part of an annulus; angles run clockwise from the +x axis (y points down)."""
    def inside(x, y):
        distance = math.hypot(x - cx, y - cy)
        angle = math.degrees(math.atan2(y - cy, x - cx))
        return inner <= distance <= outer and start_deg <= angle <= end_deg
    return inside


def segment(x0, y0, x1, y1, half_width):
    """A straight stroke with rounded ends."""
    def inside(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= half_width
    return inside


def both(first, second):
    return lambda x, y: first(x, y) and second(x, y)


def outside(shape):
    return lambda x, y: not shape(x, y)


def glossy_ball(diameter, main, dark, size=SIZE):
    """A disc centred on a picture of size pixels, shaded on its left and lit from the right.

    Every feature is placed relative to the disc, so the lamp (a slightly
    smaller disc) and the icons of every size are the same drawing as the ball.
    """
    canvas = Canvas(size)
    centre = size / 2
    radius = diameter / 2
    scale = diameter / SIZE
    body = disc(centre, centre, radius)
    canvas.fill(body, dark)
    # The lit part is the body shifted right: what is left over on the left is
    # a crescent up to three pixels wide at the middle, vanishing at the poles.
    canvas.fill(both(body, disc(centre + 2.6 * scale, centre, radius)), main)
    canvas.fill(ring_arc(centre, centre, 7.5 * scale, 10.5 * scale, -45, 36), WHITE)
    canvas.fill(segment(centre + 7 * scale, centre + 10.5 * scale,
                        centre + 9.8 * scale, centre + 8.2 * scale, 0.8 * scale), WHITE)
    return canvas


def obstacle():
    canvas = Canvas(SIZE)
    centre = SIZE / 2
    body = disc(centre, centre, centre)
    canvas.fill(body, DARK_RED)
    # The shadowless part sits towards the lower right, leaving the upper-left edge dark.
    canvas.fill(both(body, disc(centre + 1.6, centre + 1.6, centre - 0.6)), RED)
    canvas.fill(segment(centre + 3.3, centre - 2.3, 26, 6.5, 0.6), DARK_RED)
    canvas.fill(both(disc(27.5, 4.5, 4.6), outside(disc(centre, centre, centre - 4))), GREEN)
    canvas.fill(both(ring_arc(centre, centre - 2, 2.6, 3.8, 0, 180), body), BLACK)
    for x0, y0, x1, y1 in ((21.5, 25.5, 23, 24), (25.5, 21.5, 26.5, 20), (24, 27, 25, 26.3)):
        canvas.fill(segment(x0, y0, x1, y1, 0.6), WHITE)
    return canvas


def icon(size, main, dark):
    """The lamp drawn on the finest grid of at most SIZE pixels that divides size, then
    blown up by whole pixels: 16, 22 and 32 are drawn as they are, 48 on 24 pixels
    at twice, 64 to 256 on 32 pixels at 2 to 8 times."""
    grid = max(g for g in range(1, SIZE + 1) if size % g == 0)
    return glossy_ball(grid - 2, main, dark, grid).scaled(size // grid)


def pictures():
    """Every file name with its picture."""
    out = {}
    for name, (main, dark) in BALL_COLOURS.items():
        out[f"ball-{name}.png"] = glossy_ball(SIZE, main, dark)
        out[f"lamp-{name}.png"] = glossy_ball(SIZE - 2, main, dark)
    out["obstacle.png"] = obstacle()
    for size in ICON_SIZES:
        out[f"zingzingpom-{size}.png"] = icon(size, *BALL_COLOURS[ICON_COLOUR])
    return out


def main(argv):
    target = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parent.parent / "assets" / "pictures"
    target.mkdir(parents=True, exist_ok=True)
    for name, canvas in pictures().items():
        (target / name).write_bytes(canvas.png())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
