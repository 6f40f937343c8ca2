#!/usr/bin/env python3
"""Draws MAINICON: a square that holds a smaller copy of itself, three levels deep.

Writes icon-<size>.png for each icon size, supersampled for smooth edges, and the same
shapes as the scalable rekursion.svg into the directory given (default: this one), using
only the standard library.
"""
import os
import struct
import sys
import zlib

SIZES = (16, 32, 48, 256)
SUPER = 4
BACKGROUND = (255, 255, 225)  # the tool-tip yellow of the window
COLOURS = ((30, 80, 160), (200, 60, 40), (40, 140, 70), (30, 80, 160))


def shapes():
    """Rectangles (x0, y0, x1, y1, colour) in unit coordinates, painted in order."""
    result = [(0.0, 0.0, 1.0, 1.0, COLOURS[0])]
    x0, y0, x1, y1 = 0.0, 0.0, 1.0, 1.0
    for level in range(1, 5):
        border = (x1 - x0) * 0.12
        x0, y0, x1, y1 = x0 + border, y0 + border, x1 - border, y1 - border
        result.append((x0, y0, x1, y1, BACKGROUND))
        # The copy sits in the lower right corner, so each level recedes into the next.
        side = (x1 - x0) * 0.62
        x0, y0 = x1 - side, y1 - side
        result.append((x0, y0, x1, y1, COLOURS[level % len(COLOURS)]))
    return result


def pixel(u, v, rects):
    colour = None
    for x0, y0, x1, y1, c in rects:
        if x0 <= u < x1 and y0 <= v < y1:
            colour = c
    return colour


def draw(size):
    rects = shapes()
    n = size * SUPER
    rows = []
    for y in range(size):
        row = bytearray([0])
        for x in range(size):
            r = g = b = a = 0
            for sy in range(SUPER):
                for sx in range(SUPER):
                    c = pixel((x * SUPER + sx + 0.5) / n, (y * SUPER + sy + 0.5) / n, rects)
                    if c:
                        r, g, b, a = r + c[0], g + c[1], b + c[2], a + 1
            count = SUPER * SUPER
            if a:
                row += bytes((r // a, g // a, b // a, 255 * a // count))
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return png(size, b"".join(rows))


def png(size, raw):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def svg():
    """The shapes on a 256-unit canvas; the coordinates are exact to a hundredth of a unit."""
    side = 256
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{side}" height="{side}" '
             f'viewBox="0 0 {side} {side}">']
    for x0, y0, x1, y1, (r, g, b) in shapes():
        lines.append(f'  <rect x="{x0 * side:.2f}" y="{y0 * side:.2f}" '
                     f'width="{(x1 - x0) * side:.2f}" height="{(y1 - y0) * side:.2f}" '
                     f'fill="#{r:02x}{g:02x}{b:02x}"/>')
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for size in SIZES:
        with open(os.path.join(out, f"icon-{size}.png"), "wb") as f:
            f.write(draw(size))
    with open(os.path.join(out, "rekursion.svg"), "w", encoding="ascii") as f:
        f.write(svg())


if __name__ == "__main__":
    main()
