#!/usr/bin/env python3
"""Draws the splash logos (assets/sprites/Splash/*.png) from simple shapes.

Run from the repository root: python3 scripts/make_logos.py
"""
import math
import struct
import zlib

W = H = 512


def png(path, px):
    raw = b"".join(b"\x00" + bytes(row) for row in px)
    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def canvas():
    return [[0] * (W * 4) for _ in range(H)]


def put(px, x, y, c, a=1.0):
    if 0 <= x < W and 0 <= y < H:
        i = x * 4
        row = px[y]
        sa = c[3] / 255.0 * a
        da = row[i + 3] / 255.0
        oa = sa + da * (1 - sa)
        for k in range(3):
            row[i + k] = int((c[k] * sa + row[i + k] * da * (1 - sa)) / oa) if oa > 0 else 0
        row[i + 3] = int(oa * 255)


def shape(px, inside, c):
    # 2x2 supersampling for soft edges.
    for y in range(H):
        for x in range(W):
            n = sum(inside(x + dx, y + dy) for dx in (0.25, 0.75) for dy in (0.25, 0.75))
            if n:
                put(px, x, y, c, n / 4.0)


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def rect(x0, y0, x1, y1, r=0):
    def f(x, y):
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return f


def studio():
    px = canvas()
    shape(px, circle(256, 256, 240), (34, 139, 84, 255))
    shape(px, ring(256, 256, 214, 226), (255, 255, 255, 255))
    white = (255, 255, 255, 255)
    shape(px, rect(110, 190, 300, 320, 14), white)          # body
    shape(px, rect(306, 222, 400, 320, 14), white)          # cab
    shape(px, rect(322, 236, 384, 276, 6), (34, 139, 84, 255))  # window
    shape(px, rect(130, 208, 280, 224, 4), (34, 139, 84, 255))  # stripes
    shape(px, rect(130, 240, 280, 256, 4), (34, 139, 84, 255))
    for cx in (170, 350):
        shape(px, circle(cx, 334, 34), (30, 30, 30, 255))
        shape(px, circle(cx, 334, 14), (200, 200, 200, 255))
    return px


def engine_mark():
    px = canvas()
    orange = (240, 150, 40, 255)
    def gear(x, y):
        dx, dy = x - 256, y - 256
        r = math.hypot(dx, dy)
        a = math.atan2(dy, dx)
        tooth = 200 + (28 if math.cos(a * 10) > 0.3 else 0)
        return 96 <= r <= tooth
    shape(px, gear, orange)
    shape(px, circle(256, 256, 70), (40, 48, 64, 255))
    shape(px, rect(236, 150, 276, 362, 10), (255, 255, 255, 255))
    shape(px, rect(150, 236, 362, 276, 10), (255, 255, 255, 255))
    return px


png("assets/sprites/Splash/StudioLogo.png", studio())
png("assets/sprites/Splash/EngineLogo.png", engine_mark())
