"""Turns SVG into pictures whose pixels are either opaque or transparent, as the browser draws them."""

import struct
import subprocess
import zlib
from dataclasses import dataclass

TRANSPARENT = bytes((255, 0, 255, 0))


@dataclass(frozen=True)
class Picture:
    width: int
    height: int
    svg: str
    # The colour that the picture is shown on, which smooth edges are mixed with. Without one the
    # outline is hard, and suits any background.
    matte: str | None = None
    # Left, top, right and bottom of a nine-grid.
    border: tuple[int, int, int, int] | None = None

    def size(self, unit):
        return self.width * unit, self.height * unit

    def smooth_pixels(self, unit):
        """RGBA with full alpha."""
        width, height = self.size(unit)
        document = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                    f'viewBox="0 0 {self.width} {self.height}">{self.svg}</svg>')
        png = subprocess.check_output(["rsvg-convert"], input=document.encode())
        return subprocess.check_output(["convert", "png:-", "-depth", "8", "rgba:-"], input=png)

    def pixels(self, unit):
        """RGBA in which alpha is all or nothing."""
        smooth = self.smooth_pixels(unit)
        return b"".join(self._flatten(*smooth[i:i + 4]) for i in range(0, len(smooth), 4))

    def _flatten(self, red, green, blue, alpha):
        if alpha < (40 if self.matte else 128):
            return TRANSPARENT
        if not self.matte:
            return bytes((red, green, blue, 255))
        pairs = zip((red, green, blue), bytes.fromhex(self.matte))
        return bytes([(front * alpha + back * (255 - alpha)) // 255 for front, back in pairs] + [255])


def encode_png(size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    width, height = size
    rows = b"".join(b"\0" + pixels[y * width * 4:(y + 1) * width * 4] for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


class Sheet:
    """Pictures laid out on shelves, tallest first."""

    def __init__(self, pictures, width):
        self.places = {}
        self.width, self.height = width, 0
        x = y = 0
        for picture in sorted(dict.fromkeys(pictures), key=lambda picture: -picture.height):
            if x + picture.width > width:
                x, y = 0, self.height
            self.places[picture] = x, y
            x += picture.width
            self.height = max(self.height, y + picture.height)

    def size(self, unit):
        return self.width * unit, self.height * unit

    def pixels(self, unit):
        width, height = self.size(unit)
        sheet = bytearray(TRANSPARENT * width * height)
        for picture, (x, y) in self.places.items():
            pixels, stride = picture.pixels(unit), picture.width * unit * 4
            for row in range(picture.height * unit):
                start = ((y * unit + row) * width + x * unit) * 4
                sheet[start:start + stride] = pixels[row * stride:(row + 1) * stride]
        return bytes(sheet)
