"""The page's icon, drawn here: a pedestrian light over a zebra crossing, on the page's dark
ground. Writes PNGs of any size and a favicon.ico that holds a PNG."""
import struct
import zlib

GROUND = (0x0B, 0x0F, 0x14)
ROAD = (0x2A, 0x31, 0x3A)
STRIPE = (0xF2, 0xF2, 0xF2)
HOUSING = (0x14, 0x18, 0x1E)
WALK = (0x3D, 0xDC, 0x84)
STOP = (0x5A, 0x22, 0x22)


def _span(a0, a1, p):
    """How much of pixel p (from p to p + 1) the span a0..a1 covers."""
    return max(0.0, min(a1, p + 1) - max(a0, p))


def _shapes(size):
    """(coverage(x, y), colour) in drawing order, in units of the icon's side."""
    s = float(size)

    def rect(x0, y0, x1, y1):
        return lambda x, y: _span(x0 * s, x1 * s, x) * _span(y0 * s, y1 * s, y)

    def disc(cx, cy, r):
        return lambda x, y: min(1.0, max(0.0, r * s - ((x + 0.5 - cx * s) ** 2 + (y + 0.5 - cy * s) ** 2) ** 0.5 + 0.5))

    shapes = [(rect(0, 0.56, 1, 0.92), ROAD)]
    shapes += [(rect(0.12 + 0.16 * i, 0.60, 0.22 + 0.16 * i, 0.88), STRIPE) for i in range(5)]
    shapes += [(rect(0.36, 0.08, 0.64, 0.50), HOUSING), (disc(0.5, 0.19, 0.09), STOP), (disc(0.5, 0.39, 0.09), WALK)]
    return shapes


def pixels(size):
    """RGBA rows, top first."""
    shapes = _shapes(size)
    rows = []
    for y in range(size):
        row = bytearray()
        for x in range(size):
            colour = GROUND
            for cover, paint in shapes:
                c = cover(x, y)
                if c > 0:
                    colour = tuple(round(a + (b - a) * c) for a, b in zip(colour, paint))
            row += bytes(colour) + b"\xff"
        rows.append(bytes(row))
    return rows


def png(size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    raw = b"".join(b"\x00" + row for row in pixels(size))
    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def ico(size=32):
    """One PNG entry: every browser that asks for /favicon.ico reads that form."""
    image = png(size)
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22) + image
