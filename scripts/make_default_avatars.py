#!/usr/bin/env python3
"""Draws the app's default avatars and the picture placeholder into resources/.

The 22 avatars "headicon_0" .. "headicon_21" are one simple head-and-shoulders
figure on a background whose hue steps round the colour wheel, so neighbouring
numbers look different. "ic_answer_photo_default" is the same figure in greys.
Each picture is written at 1x and 2x ("name.png", "name@2x.png").

Standard library only, so it runs anywhere: python3 scripts/make_default_avatars.py
"""

import colorsys
import math
import os
import struct
import zlib

POINTS = 60  # side of a picture in points
COUNT = 22


def png_bytes(width, height, rows):
    """A PNG of 8-bit RGB rows (each a bytes object of width*3)."""
    raw = b"".join(b"\x00" + row for row in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def coverage(signed_distance):
    """Anti-aliased coverage of a pixel whose centre lies this far inside a shape."""
    return max(0.0, min(1.0, signed_distance + 0.5))


def draw(size, background, figure):
    """The figure (head circle over a shoulder ellipse) on the background, size pixels square."""
    s = size / 100.0
    head_cx, head_cy, head_r = 50 * s, 40 * s, 17 * s
    body_cx, body_cy, body_rx, body_ry = 50 * s, 98 * s, 34 * s, 32 * s
    rows = []
    for y in range(size):
        row = bytearray()
        py = y + 0.5
        for x in range(size):
            px = x + 0.5
            head = coverage(head_r - math.hypot(px - head_cx, py - head_cy))
            # Distance to an ellipse, approximated by scaling the unit-circle distance.
            nx, ny = (px - body_cx) / body_rx, (py - body_cy) / body_ry
            k = math.hypot(nx, ny)
            body = coverage((1 - k) * min(body_rx, body_ry))
            a = max(head, body)
            row += bytes(round(background[i] * (1 - a) + figure[i] * a) for i in range(3))
        rows.append(bytes(row))
    return png_bytes(size, size, rows)


def write(folder, name, background, figure):
    for scale in (1, 2):
        suffix = "" if scale == 1 else "@%dx" % scale
        path = os.path.join(folder, name + suffix + ".png")
        with open(path, "wb") as f:
            f.write(draw(POINTS * scale, background, figure))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = os.path.join(root, "resources")
    os.makedirs(folder, exist_ok=True)
    white = (255, 255, 255)
    for n in range(COUNT):
        # Odd numbers take the hue opposite their neighbour, so 0, 1, 2 differ clearly.
        hue = ((n // 2) / (COUNT / 2) + (0.5 if n % 2 else 0.0)) % 1.0
        r, g, b = colorsys.hsv_to_rgb(hue, 0.45, 0.85)
        write(folder, "headicon_%d" % n, (round(r * 255), round(g * 255), round(b * 255)), white)
    write(folder, "ic_answer_photo_default", (221, 221, 221), (187, 187, 187))


if __name__ == "__main__":
    main()
