#!/usr/bin/env python3
"""Draws the program's icon and writes it as a one-image ICO: 32 x 26 pixels, 8 bits per pixel
with a 256-entry palette and a 1-bit transparency mask (2022 bytes).

The picture is a small gauge: a dark dial with a violet-to-yellow scale (the two colours the
program offers), white ticks, a red needle and a green base strip.

Usage: scripts/make_icon.py [OUTPUT]   (default: resources/trovix.ico)
The output depends only on this script, so running it again gives the same bytes.
"""
import math
import os
import struct
import sys

WIDTH, HEIGHT = 32, 26

TRANSPARENT = None
BLACK = (0, 0, 0)
DIAL = (36, 36, 44)
RIM = (110, 110, 120)
WHITE = (255, 255, 255)
RED = (255, 0, 0)
GREEN = (0, 255, 0)
BASE = (60, 60, 70)
VIOLET = (160, 40, 230)
YELLOW = (255, 215, 0)

CENTRE_X, CENTRE_Y = 15.5, 19.5
OUTER_RADIUS = 15.6
SCALE_INNER_RADIUS = 11.0
NEEDLE_ANGLE = math.radians(52)  # from the right-hand end of the scale, anticlockwise


def blend(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def distance_to_segment(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def pixel(x, y):
    """The colour of pixel (x, y), top-left origin; None where the icon is transparent."""
    cx, cy = x + 0.5, y + 0.5
    if y >= 21:  # the base strip under the dial
        if 2 <= x <= 29:
            if y == 25 and x in (2, 29):
                return TRANSPARENT
            return GREEN if 11 <= x <= 20 and 22 <= y <= 23 else BASE
        return TRANSPARENT
    dx, dy = cx - CENTRE_X, CENTRE_Y - cy
    radius = math.hypot(dx, dy)
    if radius > OUTER_RADIUS:
        return TRANSPARENT
    if radius > OUTER_RADIUS - 1.0:
        return RIM
    angle = math.atan2(dy, dx)  # 0 at the right, pi at the left
    needle_x = CENTRE_X + math.cos(NEEDLE_ANGLE) * 12.5
    needle_y = CENTRE_Y - math.sin(NEEDLE_ANGLE) * 12.5
    if radius <= 2.2:
        return WHITE
    if distance_to_segment(cx, cy, CENTRE_X, CENTRE_Y, needle_x, needle_y) <= 0.9:
        return RED
    if radius >= SCALE_INNER_RADIUS and dy > 0:
        for tick in range(5):
            tick_angle = math.pi * tick / 4
            if abs(angle - tick_angle) * radius < 0.8:
                return WHITE
        return blend(VIOLET, YELLOW, 1.0 - angle / math.pi)
    return DIAL


def build_icon():
    pixels = [[pixel(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]
    palette = [BLACK]
    for row in pixels:
        for colour in row:
            if colour is not None and colour not in palette:
                palette.append(colour)
    if len(palette) > 256:
        raise SystemExit("the picture needs more than 256 colours")
    palette += [BLACK] * (256 - len(palette))

    xor_rows = []
    and_rows = []
    for row in reversed(pixels):  # DIB rows run bottom-up
        xor_rows.append(bytes(0 if c is None else palette.index(c) for c in row))
        mask = 0
        for x, colour in enumerate(row):
            if colour is None:
                mask |= 1 << (31 - x)
        and_rows.append(struct.pack(">I", mask))  # 32 bits a row: already a multiple of 4 bytes
    xor_bits = b"".join(xor_rows)
    and_bits = b"".join(and_rows)

    # The icon's DIB header counts the XOR and AND bitmaps together: twice the height.
    header = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT * 2, 1, 8, 0,
                         len(xor_bits) + len(and_bits), 0, 0, 256, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    image = header + colours + xor_bits + and_bits

    icon_dir = struct.pack("<HHH", 0, 1, 1)
    # Colour count 0 means 256 or more colours.
    entry = struct.pack("<BBBBHHII", WIDTH, HEIGHT, 0, 0, 1, 8, len(image), 6 + 16)
    return icon_dir + entry + image


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "resources", "trovix.ico")
    data = build_icon()
    if len(data) != 2022:
        raise SystemExit(f"icon is {len(data)} bytes, expected 2022")
    with open(output, "wb") as out:
        out.write(data)


if __name__ == "__main__":
    main()
