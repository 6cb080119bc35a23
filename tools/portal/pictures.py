"""The sample pages' pictures, drawn here so that the portal needs no files."""

import functools
import math
import struct
import zlib

# The sky at the top and at the horizon, the sun, and the nearest hill.
SCENES = {
    "dawn": ((94, 132, 201), (255, 205, 165), (255, 246, 214), (40, 62, 105)),
    "noon": ((74, 158, 232), (208, 236, 255), (255, 253, 235), (32, 110, 84)),
    "dusk": ((66, 52, 122), (247, 143, 98), (255, 222, 150), (46, 32, 72)),
}

# Three dots wide and five high, row by row.
DIGITS = [0o75557, 0o26227, 0o71747, 0o71717, 0o55711, 0o74717, 0o74757, 0o71122, 0o75757, 0o75717]


def png(width, height, colour_at):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\0" + b"".join(bytes(colour_at(x, y)) for x in range(width)) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def mix(first, second, share):
    if share <= 0 or share >= 1:
        return first if share <= 0 else second
    return [round(a + (b - a) * share) for a, b in zip(first, second)]


@functools.cache
def landscape(scene, width, height):
    top, horizon, sun, hill = SCENES[scene]
    phase = list(SCENES).index(scene) * 2
    sky = [mix(top, horizon, y / height / 0.7) for y in range(height)]
    ridges = [(mix(horizon, hill, 0.3 + 0.35 * layer),
               [height * (0.56 + 0.14 * layer + 0.08 * math.sin(x / width * (7 - layer) + layer * 2 + phase))
                for x in range(width)]) for layer in range(3)]

    def colour_at(x, y):
        colour = mix(sky[y], sun, height * 0.13 - math.hypot(x - width * 0.72, y - height * 0.34))
        for ridge_colour, ridge in ridges:
            colour = mix(colour, ridge_colour, y - ridge[x])
        return colour

    return png(width, height, colour_at)


def security_code(digits, dot=4):
    def colour_at(x, y):
        place, column = divmod(x // dot - 1, 4)
        row = y // dot - 1
        inside = 0 <= place < len(digits) and column < 3 and 0 <= row < 5
        inked = inside and DIGITS[int(digits[place])] >> (14 - 3 * row - column) & 1
        return (30, 70, 140) if inked else (232, 240, 250)

    return png((4 * len(digits) + 1) * dot, 7 * dot, colour_at)
