#!/usr/bin/env python3
"""Draws the application mark (a shop awning over a counter) and writes the bundle icons.

Run by hand when the mark changes; the outputs in context/icons are committed. Uses only the
standard library so it runs on any build machine.
"""
import math
import struct
import sys
import zlib
from pathlib import Path

BRAND = (15, 118, 110)      # teal
LIGHT = (255, 255, 255)
STRIPE = (245, 158, 11)     # amber


def pixel(x: float, y: float) -> tuple:
    """Colour at (x, y) in the unit square, RGBA."""
    # Rounded square background.
    r = 0.18
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    if math.hypot(x - cx, y - cy) > r:
        return (0, 0, 0, 0)
    # Awning: scalloped band across the top.
    if 0.22 <= y <= 0.42 and 0.16 <= x <= 0.84:
        band = int((x - 0.16) / 0.68 * 5)
        scallop_y = 0.42 - 0.06 * abs(math.sin(((x - 0.16) / 0.68 * 5) * math.pi))
        if y <= scallop_y or y <= 0.36:
            return (*(STRIPE if band % 2 == 0 else LIGHT), 255)
    # Counter: a solid block below.
    if 0.55 <= y <= 0.80 and 0.24 <= x <= 0.76:
        if 0.62 <= y <= 0.73 and 0.34 <= x <= 0.66:
            return (*BRAND, 255)
        return (*LIGHT, 255)
    return (*BRAND, 255)


def render(size: int) -> bytes:
    samples = 4
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            acc = [0, 0, 0, 0]
            for sj in range(samples):
                for si in range(samples):
                    p = pixel((i + (si + 0.5) / samples) / size, (j + (sj + 0.5) / samples) / size)
                    a = p[3]
                    acc[0] += p[0] * a
                    acc[1] += p[1] * a
                    acc[2] += p[2] * a
                    acc[3] += a
            alpha = acc[3] / (samples * samples)
            if acc[3]:
                row += bytes([round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(alpha)])
            else:
                row += bytes([0, 0, 0, 0])
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width: int, height: int, raw: bytes) -> bytes:
    def chunk(kind: bytes, data: bytes) -> bytes:
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ico(images: dict) -> bytes:
    """An ICO container whose entries are PNG images (accepted since Windows Vista)."""
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    body = b""
    for size, data in sorted(images.items()):
        dim = 0 if size >= 256 else size
        out += struct.pack("<BBBBHHII", dim, dim, 0, 0, 1, 32, len(data), offset + len(body))
        body += data
    return out + body


def icns(images: dict) -> bytes:
    kinds = {128: b"ic07", 256: b"ic08", 512: b"ic09"}
    body = b"".join(kinds[s] + struct.pack(">I", len(d) + 8) + d for s, d in sorted(images.items()) if s in kinds)
    return b"icns" + struct.pack(">I", len(body) + 8) + body


def main() -> None:
    out = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "icons")
    out.mkdir(parents=True, exist_ok=True)
    sizes = {s: render(s) for s in (16, 32, 48, 128, 256, 512)}
    (out / "32x32.png").write_bytes(sizes[32])
    (out / "128x128.png").write_bytes(sizes[128])
    (out / "128x128@2x.png").write_bytes(sizes[256])
    (out / "icon.png").write_bytes(sizes[512])
    (out / "icon.ico").write_bytes(ico({s: sizes[s] for s in (16, 32, 48, 256)}))
    (out / "icon.icns").write_bytes(icns({s: sizes[s] for s in (128, 256, 512)}))


if __name__ == "__main__":
    main()
