#!/usr/bin/env python3
"""Draws the home-screen icons: a sword on a glowing forge disc over an ember square.

    make_icons.py OUT_DIR        writes icon-192.png and icon-512.png

Drawn with signed distances (smooth edges at any size); pure Python, no image library.
"""
import math
import os
import struct
import sys
import zlib


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def over(base, paint, d):
    """Paints an opaque colour where the distance d (pixels, negative inside) is inside."""
    coverage = max(0.0, min(1.0, 0.5 - d))
    return mix(base, paint, coverage)


def box(px, py, cx, cy, hx, hy, r=0.0):
    qx, qy = abs(px - cx) - hx + r, abs(py - cy) - hy + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def pixel(x, y, size):
    s = size / 512.0
    px, py = (x + 0.5) / s, (size - y - 0.5) / s  # y up, in a 512 square
    colour = mix((0.99, 0.66, 0.30), (0.62, 0.17, 0.16), 1 - py / 512)
    disc = circle(px, py, 256, 256, 196)
    colour = over(colour, (0.29, 0.11, 0.06), disc * s)
    colour = over(colour, mix((1.0, 0.80, 0.32), (0.90, 0.32, 0.10), math.hypot(px - 256, py - 256) / 184), (disc + 14) * s)
    blade = min(box(px, py, 256, 270, 26, 120, 4), max(box(px, py, 256, 410, 26, 30), (abs(px - 256) * 1.9 + (py - 390)) - 52))
    colour = over(colour, (0.20, 0.22, 0.28), (blade - 5) * s)
    colour = over(colour, mix((0.78, 0.83, 0.92), (0.98, 0.99, 1.0), (px - 230) / 52), blade * s)
    guard = box(px, py, 256, 140, 92, 15, 12)
    colour = over(colour, (0.36, 0.20, 0.05), (guard - 5) * s)
    colour = over(colour, (1.0, 0.80, 0.26), guard * s)
    grip = box(px, py, 256, 96, 15, 32, 6)
    colour = over(colour, (0.30, 0.16, 0.08), (grip - 5) * s)
    colour = over(colour, (0.55, 0.30, 0.15), grip * s)
    pommel = circle(px, py, 256, 58, 18)
    colour = over(colour, (0.36, 0.20, 0.05), (pommel - 5) * s)
    colour = over(colour, (1.0, 0.80, 0.26), pommel * s)
    return bytes(int(round(max(0.0, min(1.0, c)) * 255)) for c in colour)


def write_png(path, size):
    rows = bytearray()
    for y in range(size):
        rows.append(0)  # no filter
        for x in range(size):
            rows += pixel(x, y, size)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    with open(path + ".tmp", "wb") as f:
        f.write(png)
    os.replace(path + ".tmp", path)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    os.makedirs(sys.argv[1], exist_ok=True)
    for size in (192, 512):
        write_png(os.path.join(sys.argv[1], f"icon-{size}.png"), size)
    return 0


if __name__ == "__main__":
    sys.exit(main())
