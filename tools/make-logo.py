#!/usr/bin/env python3
"""Draws the tray icon modules/img/logo.ico: a 32x32 mouse, as a classic
BMP-based icon (32-bit colour plus the transparency mask)."""
import os
import struct
import sys

N = 32


def pixels():
    px = [[(0, 0, 0, 0)] * N for _ in range(N)]
    cx, cy = 15.5, 16.5
    for y in range(N):
        for x in range(N):
            dx, dy = (x - cx) / 10.5, (y - cy) / 14.0
            d = dx * dx + dy * dy
            if d > 1.0:
                continue
            edge = d > 0.80
            col = (200, 205, 215) if edge else (40, 44, 52)
            if abs(x - cx) < 0.8 and y < cy - 2:
                col = (200, 205, 215)            # split between the buttons
            if abs(x - cx) < 2.2 and cy - 11 <= y <= cy - 6:
                col = (220, 40, 50)              # scroll wheel
            if y == int(cy - 2) and not edge:
                col = (200, 205, 215)
            px[y][x] = col + (255,)
    return px


def ico(px):
    xor = b''.join(bytes((b, g, r, a)) for row in reversed(px) for (r, g, b, a) in row)
    mask = b''
    for row in reversed(px):
        bits, out = 0, b''
        for i, (_, _, _, a) in enumerate(row):
            bits = (bits << 1) | (1 if a == 0 else 0)
            if i % 8 == 7:
                out += bytes([bits])
                bits = 0
        mask += out
    header = struct.pack('<IiiHHIIiiII', 40, N, N * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    return (struct.pack('<HHH', 0, 1, 1)
            + struct.pack('<BBBBHHII', N, N, 0, 0, 1, 32, len(image), 6 + 16) + image)


if __name__ == '__main__':
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, 'modules', 'img', 'logo.ico')
    with open(out, 'wb') as f:
        f.write(ico(pixels()))
