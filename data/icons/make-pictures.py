#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Regenerate the game's pictures: the icons and the button glyphs.

Run from anywhere:  python3 data/icons/make-pictures.py
With --check it writes nothing and fails if a committed file is out of date.
Only the standard library is used, so the pictures can be rebuilt on any
machine and come out the same byte for byte.

The window icon is an ASCII table below, one character a pixel, and so are the
desktop icons of 16 to 32 pixels, each drawn for its size. Everything else is
drawn by one rasteriser from one kit of shapes: the desktop icons from 48
pixels up with smoothed edges (the same shapes make the SVG), and the glyphs
with hard edges on a 16-unit square, at 16 pixels and again at each screen
density's own size, so a high-density screen gets real detail instead of an
enlarged 16-pixel image.
"""

import argparse
import math
import pathlib
import struct
import sys
import zlib
from fractions import Fraction

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent

# The 16 classic VGA colours, in their usual order.
VGA = [
    ("black", (0, 0, 0)),
    ("maroon", (128, 0, 0)),
    ("green", (0, 128, 0)),
    ("olive", (128, 128, 0)),
    ("navy", (0, 0, 128)),
    ("purple", (128, 0, 128)),
    ("teal", (0, 128, 128)),
    ("silver", (192, 192, 192)),
    ("grey", (128, 128, 128)),
    ("red", (255, 0, 0)),
    ("lime", (0, 255, 0)),
    ("yellow", (255, 255, 0)),
    ("blue", (0, 0, 255)),
    ("fuchsia", (255, 0, 255)),
    ("aqua", (0, 255, 255)),
    ("white", (255, 255, 255)),
]


def vga(name):
    return [rgb for n, rgb in VGA if n == name][0]


# ---------------------------------------------------------------- PNG writer


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def encode_indexed(rows, palette, transparent=None):
    """Chunks of an indexed-colour PNG (colour type 3), IDAT uncompressed.

    rows: list of lists of palette indices; palette: list of (r, g, b);
    transparent: index shown as fully transparent, or None for opaque.
    """
    height = len(rows)
    width = len(rows[0])
    assert all(len(r) == width for r in rows)
    assert len(palette) <= 256
    assert all(0 <= i < len(palette) for r in rows for i in r)
    depth = 4 if len(palette) <= 16 else 8

    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        if depth == 8:
            raw.extend(row)
        else:
            padded = list(row) + [0] * (len(row) % 2)
            for a, b in zip(padded[0::2], padded[1::2]):
                raw.append((a << 4) | b)

    chunks = [(b"IHDR", struct.pack(">IIBBBBB", width, height, depth, 3, 0, 0, 0)),
              (b"PLTE", b"".join(bytes(c) for c in palette))]
    if transparent is not None:
        # tRNS lists alpha for the first entries only; the rest stay opaque.
        chunks.append((b"tRNS", bytes([255] * transparent + [0])))
    chunks.append((b"IDAT", bytes(raw)))
    return chunks


def encode_rgba(rows):
    """Chunks of a truecolour PNG with alpha (colour type 6), IDAT
    uncompressed. rows: list of lists of (r, g, b, a)."""
    width = len(rows[0])
    assert all(len(r) == width for r in rows)
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        for pixel in row:
            raw.extend(pixel)
    return [(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 6, 0, 0, 0)),
            (b"IDAT", bytes(raw))]


def png_bytes(chunks):
    png = bytearray(b"\x89PNG\r\n\x1a\n")
    for kind, data in chunks:
        if kind == b"IDAT":
            data = zlib.compress(data, 9)
        png += _chunk(kind, data)
    png += _chunk(b"IEND", b"")
    return bytes(png)


def read_chunks(data):
    """Chunks of a PNG file as png_bytes wrote them: IDATs joined and
    decompressed, IEND left out. Compressed bytes are not compared, so a
    different zlib build does not count as a change."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    chunks, idat, pos = [], b"", 8
    while True:
        if pos + 12 > len(data):
            raise ValueError("file ends before IEND")
        (length,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        end = pos + 12 + length
        if end > len(data):
            raise ValueError(f"chunk {kind!r} runs past the end of the file")
        body = data[pos + 8:end - 4]
        (crc,) = struct.unpack(">I", data[end - 4:end])
        if zlib.crc32(kind + body) != crc:
            raise ValueError(f"bad CRC in {kind!r}")
        pos = end
        if kind == b"IDAT":
            idat += body
            continue
        if idat:
            chunks.append((b"IDAT", zlib.decompress(idat)))
            idat = b""
        if kind == b"IEND":
            break
        chunks.append((kind, body))
    if pos != len(data):
        raise ValueError("data after IEND")
    return chunks


class Output:
    """Writes the pictures, or with check=True compares them with the files
    already there and collects the ones that differ."""

    def __init__(self, check):
        self.check = check
        self.stale = []

    def put(self, relative, chunks):
        self._put(relative, png_bytes(chunks), lambda data: read_chunks(data) == chunks)

    def put_text(self, relative, text):
        data = text.encode("utf-8")
        self._put(relative, data, lambda old: old == data)

    def _put(self, relative, data, matches):
        path = ROOT / relative
        if not self.check:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
            return
        try:
            same = matches(path.read_bytes())
        except (OSError, ValueError, zlib.error) as error:
            print(f"{relative}: {error}", file=sys.stderr)
            same = False
        if not same:
            self.stale.append(relative)


def parse(art, size):
    lines = [line for line in art.strip("\n").split("\n")]
    assert len(lines) == size, f"{len(lines)} rows, want {size}"
    for n, line in enumerate(lines):
        assert len(line) == size, f"row {n} is {len(line)} wide, want {size}"
    return lines


def length(dx, dy):
    # Only operations IEEE 754 rounds exactly, so that every Python on every
    # machine draws the same pixels.
    return math.sqrt(dx * dx + dy * dy)


def num(value):
    return f"{value:g}"


# ---------------------------------------------------------------- shapes

# Every picture is drawn from these shapes, in the units of its own square
# (32 for the icon, 16 for a glyph). A shape knows its signed distance
# (negative inside, zero on the edge), its bounding box and, for the SVG
# icon, its SVG element.


class Rect:
    """A rectangle, its corners rounded by r, or each by its own radius."""

    def __init__(self, x0, y0, x1, y1, r=0.0, tl=None, tr=None, br=None, bl=None):
        self.x0, self.y0, self.x1, self.y1, self.r = x0, y0, x1, y1, r
        self.radii = tuple(r if c is None else c for c in (tl, tr, br, bl))

    def distance(self, x, y):
        hx, hy = (self.x1 - self.x0) / 2, (self.y1 - self.y0) / 2
        px, py = x - (self.x0 + hx), y - (self.y0 + hy)
        tl, tr, br, bl = self.radii
        r = (tl if px < 0 else tr) if py < 0 else (bl if px < 0 else br)
        qx = abs(px) - hx + r
        qy = abs(py) - hy + r
        return min(max(qx, qy), 0.0) + length(max(qx, 0.0), max(qy, 0.0)) - r

    def bounds(self):
        return self.x0, self.y0, self.x1, self.y1

    def svg(self):
        rounded = f' rx="{num(self.r)}"' if self.r else ""
        return (f'<rect x="{num(self.x0)}" y="{num(self.y0)}" width="{num(self.x1 - self.x0)}" '
                f'height="{num(self.y1 - self.y0)}"{rounded}')


class Circle:
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r

    def distance(self, x, y):
        return length(x - self.cx, y - self.cy) - self.r

    def bounds(self):
        return self.cx - self.r, self.cy - self.r, self.cx + self.r, self.cy + self.r

    def svg(self):
        return f'<circle cx="{num(self.cx)}" cy="{num(self.cy)}" r="{num(self.r)}"'


class Line:
    """A stroke along a polyline, width units wide, round at the ends and
    corners (an SVG path drawn with a stroke)."""

    def __init__(self, *points, width):
        self.points, self.width = points, width

    def distance(self, x, y):
        best = math.inf
        for (ax, ay), (bx, by) in zip(self.points, self.points[1:]):
            dx, dy = bx - ax, by - ay
            t = min(max(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0), 1.0)
            best = min(best, length(x - ax - t * dx, y - ay - t * dy))
        return best - self.width / 2

    def bounds(self):
        xs, ys = [x for x, _ in self.points], [y for _, y in self.points]
        half = self.width / 2
        return min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half

    def svg(self):
        return f'<path d="M{" ".join(f"{num(x)} {num(y)}" for x, y in self.points)}"'


class Polygon:
    def __init__(self, *points):
        self.points = points

    def distance(self, x, y):
        best, inside = math.inf, False
        points = self.points
        for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
            dx, dy = bx - ax, by - ay
            t = min(max(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0), 1.0)
            best = min(best, length(x - ax - t * dx, y - ay - t * dy))
            if (ay > y) != (by > y) and x < ax + (y - ay) * dx / dy:
                inside = not inside
        return -best if inside else best

    def bounds(self):
        xs, ys = [x for x, _ in self.points], [y for _, y in self.points]
        return min(xs), min(ys), max(xs), max(ys)


class Union:
    def __init__(self, *shapes):
        self.shapes = shapes

    def distance(self, x, y):
        return min(shape.distance(x, y) for shape in self.shapes)

    def bounds(self):
        boxes = [shape.bounds() for shape in self.shapes]
        return (min(b[0] for b in boxes), min(b[1] for b in boxes),
                max(b[2] for b in boxes), max(b[3] for b in boxes))


# A layer paints, over the layers before it, one colour where its shape is:
#   inside: where the distance is at most `offset` (0: the shape itself; less:
#       the shape shrunk; more: grown), with over_paint only where an earlier
#       layer has painted;
#   edge: the band `width` units wide centred on the shape's edge (an SVG
#       stroke).
class Layer:
    def __init__(self, kind, shape, colour, offset=0.0, over_paint=False):
        self.kind, self.shape, self.colour = kind, shape, colour
        self.offset, self.over_paint = offset, over_paint


def inside(shape, colour, offset=0.0, over_paint=False):
    return Layer("inside", shape, colour, offset, over_paint)


def edge(shape, colour, width):
    return Layer("edge", shape, colour, width / 2)


# Ties of the hard edges are decided the same way on every machine.
EPSILON = 1e-9


def render(layers, size, units, smooth=True):
    """The layers drawn at size x size pixels, each pixel decided by the
    distance of its centre to a layer's edge. Smooth: a pixel takes a layer's
    colour as far as the layer covers it (a ramp one pixel wide across every
    edge). Hard: all or nothing, so no pixel is a blend of two colours.
    Returns rows of (r, g, b, a)."""
    scale = size / units
    # Premultiplied colour and coverage.
    image = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]
    for layer in layers:
        x0, y0, x1, y1 = layer.shape.bounds()
        pad = max(layer.offset, 0.0) + 1 / scale
        for py in range(max(0, math.floor((y0 - pad) * scale)),
                        min(size, math.ceil((y1 + pad) * scale))):
            v = (py + 0.5) / scale
            row = image[py]
            for px in range(max(0, math.floor((x0 - pad) * scale)),
                            min(size, math.ceil((x1 + pad) * scale))):
                d = layer.shape.distance((px + 0.5) / scale, v)
                if layer.kind == "edge":
                    d = abs(d)
                if smooth:
                    cover = min(max(0.5 - (d - layer.offset) * scale, 0.0), 1.0)
                else:
                    cover = 1.0 if d <= layer.offset + EPSILON else 0.0
                r, g, b, a = row[px]
                if cover > 0.0 and (a > 0.0 or not layer.over_paint):
                    colour, rest = layer.colour, 1.0 - cover
                    row[px] = (colour[0] * cover + r * rest, colour[1] * cover + g * rest,
                               colour[2] * cover + b * rest, cover + a * rest)
    return [[(0, 0, 0, 0) if a == 0.0 else
             (round(r / a), round(g / a), round(b / a), round(a * 255))
             for r, g, b, a in row] for row in image]


# ------------------------------------------------------------- window icon

# Only VGA colours. The background uses fuchsia, which the icon never draws,
# marked transparent, so the file still holds just the 16 classic entries.
ICON_KEYS = {
    ".": "fuchsia",
    "K": "black",
    "M": "maroon",
    "O": "olive",
    "G": "grey",
    "S": "silver",
    "W": "white",
    "Y": "yellow",
    "R": "red",
}

ICON = r"""
................................
....KKKKKKKKKKKKKKKKKKKKKKKK....
....KOOOOOOOOOOOOOOOOOOOOOOK....
....KMMMMMMMMMMMMMMMMMMMMMMK....
....KMMKKKKMMKKKKKKKKKKKKKKK....
....KMMK..KMMK.......GWG........
....KMMK.KMMK........GWG........
....KMMKKMMK.........GWG........
....KMMMMMK..........GWG........
....KMMMMK.........KKKWKKK......
....KMMMK.........KYYYYYYYK.....
....KMMK.........KYYYYYYYYYK....
....KMMK.........KYKKYYYKKYK....
....KMMK.........KYKKYYYKKYK....
....KMMK.........KYYYYYYYYYK....
....KMMK.........KYYYYYYYYYK....
....KMMK.........KYYKKKKKYYK....
....KMMK..........KYYYYYYYK.....
....KMMK...........KKWWWKK......
....KMMK............WWWWW.......
....KMMK..........RRRRRRRRR.....
....KMMK.........RRRRRRRRRRR....
....KMMK........RRR.RRRRR.RRR...
....KMMK.......RRR..RRRRR..RRR..
....KMMK.......RR...RRRRR...RR..
....KMMK............RRRRR.......
....KMMK............RR..RR......
....KMMK...........RRR..RRR.....
.KKKKMMKKKKKK......RR....RR.....
.KOOOOOOOOOOK.....RRR....RRR....
.KMMMMMMMMMMK.....RR......RR....
.KKKKKKKKKKKK...................
"""


# The same figure for the smallest desktop sizes, each drawn on its own
# pixels; the 22-pixel icon is the 24-pixel one without its empty border.
ICON16 = r"""
..KKKKKKKKKKKK..
..KOOOOOOOOOOK..
..KMMKKKKKKKKK..
..KMMKMK...W....
..KMMMK...KWK...
..KMMK...KYYYK..
..KMMK..KYKYKYK.
..KMMK..KYYYYYK.
..KMMK..KYKKKYK.
..KMMK...KYYYK..
..KMMK....WWW...
..KMMK...RRRRR..
..KMMK..R.RRR.R.
KKKMMKKK..R.R...
KOOOOOOK..R.R...
KKKKKKKK.RR.RR..
"""

ICON24 = r"""
........................
...KKKKKKKKKKKKKKKKKKK..
...KOOOOOOOOOOOOOOOOOK..
...KMMMMMMMMMMMMMMMMMK..
...KMMKKKKKKKKKKKKKKKK..
...KMMK.KMMK....GWG.....
...KMMKKMMK.....GWG.....
...KMMMMMK....KKKWKKK...
...KMMMMK....KYYYYYYYK..
...KMMMK.....KYKKYKKYK..
...KMMK......KYKKYKKYK..
...KMMK......KYYYYYYYK..
...KMMK......KYYKKKYYK..
...KMMK.......KYYYYYK...
...KMMK........KWWWK....
...KMMK.......RRRRRRR...
...KMMK......RR.RRR.RR..
...KMMK.....RR..RRR..RR.
...KMMK.........RRR.....
...KMMK........RR.RR....
.KKKMMKKKK....RR...RR...
.KOOOOOOOK....RR...RR...
.KKKKKKKKK..............
........................
"""


def pixel_art(art, size):
    """An ASCII picture as rows of (r, g, b, a)."""
    return [[(0, 0, 0, 0) if ICON_KEYS[ch] == "fuchsia" else vga(ICON_KEYS[ch]) + (255,)
             for ch in line] for line in parse(art, size)]


def crop(rows, border):
    return [row[border:len(row) - border] for row in rows[border:len(rows) - border]]


# The icon's shapes are on the window icon's 32-unit square, so that every
# size shows the figure in the same place.
ICON_UNITS = 32


def outlined(shapes, colour, outline="black", width=0.5):
    """Shapes in one colour inside one outline: every outline first, then every
    inside, so that where shapes join no outline runs across the join."""
    layers = []
    for shape in shapes:
        if isinstance(shape, Line):
            layers.append(inside(Line(*shape.points, width=shape.width + 2 * width),
                                 vga(outline)))
        else:
            layers += [inside(shape, vga(outline)), edge(shape, vga(outline), 2 * width)]
    for shape in shapes:
        layers.append(inside(shape, vga(colour)))
    return layers


def rope(*points, width):
    """White rope with grey edges."""
    return [inside(Line(*points, width=width + 0.8), vga("grey")),
            inside(Line(*points, width=width), vga("white"))]


def line(*points, width):
    return inside(Line(*points, width=width), vga("black"))


ICON_LAYERS = (
    # The gallows: post, beam, brace and base of dark red wood, lit on top.
    outlined([Rect(4.5, 1.5, 7.5, 29), Rect(4.5, 1.5, 27.5, 4.5),
              Line((6, 12), (13.5, 3), width=2.0), Rect(1.5, 28, 12.5, 31, r=0.5)], "maroon")
    + [inside(Line((5.3, 2.4), (26.7, 2.4), width=0.8), vga("olive")),
       inside(Line((2.3, 28.9), (11.7, 28.9), width=0.8), vga("olive"))]
    + rope((22.5, 4.5), (22.5, 10), width=1.0)
    # The figure: body, arms hanging down, legs.
    + outlined([Rect(20.2, 19.5, 24.8, 26.3, r=1.0),
                Line((21, 20.8), (17, 25), width=1.8), Line((24, 20.8), (28, 25), width=1.8),
                Line((21.4, 25.6), (19.8, 30.6), width=1.9),
                Line((23.6, 25.6), (25.2, 30.6), width=1.9)], "red")
    + [inside(Circle(22.5, 14.3, 5.0), vga("yellow")),
       edge(Circle(22.5, 14.3, 5.0), vga("black"), 1.0),
       # Crossed-out eyes and a straight mouth.
       line((19.7, 12.3), (21.3, 13.9), width=0.8), line((21.3, 12.3), (19.7, 13.9), width=0.8),
       line((23.7, 12.3), (25.3, 13.9), width=0.8), line((25.3, 12.3), (23.7, 13.9), width=0.8),
       line((20.6, 16.8), (24.4, 16.8), width=0.8)]
    # The noose round the neck.
    + rope((20.3, 19.6), (24.7, 19.6), width=1.1)
)


def icon_svg(layers):
    elements = []
    for layer in layers:
        r, g, b = layer.colour
        colour = f"#{r:02x}{g:02x}{b:02x}"
        shape = layer.shape
        if layer.kind == "inside" and not isinstance(shape, Line):
            elements.append(f'  {shape.svg()} fill="{colour}"/>\n')
        else:
            width = shape.width if layer.kind == "inside" else 2 * layer.offset
            elements.append(f'  {shape.svg()} fill="none" stroke="{colour}" '
                            f'stroke-width="{num(width)}" stroke-linecap="round" '
                            'stroke-linejoin="round"/>\n')
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" '
            f'viewBox="0 0 {ICON_UNITS} {ICON_UNITS}">\n'
            "  <title>Тривуля</title>\n"
            f"{''.join(elements)}</svg>\n")


# The sizes of the hicolor theme's fixed-size folders that menus, docks and
# software centres look in. The files are laid out as in the theme, so
# data/CMakeLists.txt installs the folder as it is.
PIXEL_ART_SIZES = {
    16: lambda: pixel_art(ICON16, 16),
    22: lambda: crop(pixel_art(ICON24, 24), 1),
    24: lambda: pixel_art(ICON24, 24),
    32: lambda: pixel_art(ICON, 32),
}
DRAWN_SIZES = (48, 64, 128, 256)


def make_icon(out):
    lines = parse(ICON, 32)
    index = {name: i for i, (name, _) in enumerate(VGA)}
    rows = [[index[ICON_KEYS[ch]] for ch in line] for line in lines]
    palette = [rgb for _, rgb in VGA]
    out.put("data/icons/trivulya.png",
            encode_indexed(rows, palette, transparent=index["fuchsia"]))

    pictures = {size: art() for size, art in PIXEL_ART_SIZES.items()}
    pictures.update({size: render(ICON_LAYERS, size, ICON_UNITS) for size in DRAWN_SIZES})
    for size, rows in sorted(pictures.items()):
        assert len(rows) == size and all(len(row) == size for row in rows)
        out.put(f"data/icons/hicolor/{size}x{size}/apps/trivulya.png", encode_rgba(rows))
    out.put_text("data/icons/hicolor/scalable/apps/trivulya.svg", icon_svg(ICON_LAYERS))


# ------------------------------------------------------------ button glyphs

# The glyphs are drawn with hard edges on a 16-unit square, at 16 pixels and
# again at each screen density's own size, so a high-density screen gets real
# detail instead of an enlarged 16-pixel image.
GLYPH_UNITS = 16
OUTLINE = 1.0

GLYPH_COLOURS = {
    "K": (0, 0, 0),          # outline
    "S": (255, 220, 140),    # skin
    "s": (216, 160, 80),     # skin in shadow
    "W": (255, 255, 255),    # shirt cuff
    "D": (128, 64, 0),       # door and its frame
    "d": (192, 128, 64),     # door leaf, lit side
    "L": (255, 255, 192),    # daylight through the doorway
    "F": (0, 96, 0),         # walking figure
}


def fill(shape, key):
    return inside(shape, GLYPH_COLOURS[key])


def framed(shape, key, outline="K"):
    """The shape in a colour, within a band one unit wide inside its edge in
    the outline's."""
    return [fill(shape, outline), inside(shape, GLYPH_COLOURS[key], offset=-OUTLINE)]


def halo(shape, key):
    """The band one unit wide round the shape, where something is already
    painted: keeps a dark figure apart from a dark frame, also once both turn
    the same grey in the disabled image. (Inside the shape too: the shape is
    painted over it next.)"""
    return inside(shape, GLYPH_COLOURS[key], offset=OUTLINE, over_paint=True)


# A hand pointing right out of a white cuff: the index finger stretched, the
# other three curled under it, each a little shorter.
HAND = (
    framed(Union(Rect(3, 2, 9, 14, tl=3, tr=1, br=1, bl=3),
                 Rect(7, 3, 16, 7, tr=2, br=2),
                 Rect(7, 6, 14, 9, tr=1.5, br=1.5),
                 Rect(7, 8, 13, 11, tr=1.5, br=1.5),
                 Rect(7, 10, 12, 13, tr=1.5, br=1.5)), "S")
    + [fill(Line((13, 5.5), (14.5, 5.5), width=1), "s"),
       fill(Circle(12.5, 7.5, 0.5), "s"),
       fill(Circle(11.5, 9.5, 0.5), "s"),
       fill(Circle(10.5, 11.5, 0.5), "s"),
       fill(Line((7.5, 6.5), (7.5, 12.5), width=1), "s"),
       fill(Line((8.5, 6.5), (14.5, 6.5), width=1), "K"),
       fill(Line((8.5, 8.5), (12.5, 8.5), width=1), "K"),
       fill(Line((8.5, 10.5), (11.5, 10.5), width=1), "K")]
    + framed(Rect(0, 4, 4, 13, tl=2, bl=2), "W")
)

# A figure walking out through an open door: still in the doorway, its front
# arm and leg already outside.
FIGURE = Union(Circle(8, 4, 2),
               Rect(6, 6, 9, 12, tl=0.5, tr=0.5),
               Line((3.5, 9.5), (5.5, 7.5), (10.5, 7.5), (12.5, 9.5), width=1),
               Line((6.5, 11.5), (5, 13.5), (3.5, 15.5), width=1.45),
               Line((8.5, 11.5), (10.5, 13.5), (13.5, 15.5), width=1.45))

DOOR = (
    framed(Rect(0, 0, 12, 17), "D")
    + [fill(Rect(2, 2, 10, 17), "L"),
       fill(Polygon((2, 2), (3, 2), (4, 3), (4, 15), (3, 16), (2, 16)), "d"),
       fill(Circle(3.5, 11.5, 0.5), "K"),
       halo(FIGURE, "L"),
       fill(FIGURE, "F")]
)


def draw(layers, size):
    """A glyph at size x size pixels, one palette key a pixel ("." where
    nothing is painted)."""
    key = {rgb: k for k, rgb in GLYPH_COLOURS.items()}
    return ["".join("." if a == 0 else key[(r, g, b)] for r, g, b, a in row)
            for row in render(layers, size, GLYPH_UNITS, smooth=False)]


def disabled(lines):
    """Grey, embossed version of a glyph: dark parts sunk in grey with a white
    highlight one unit down and right, light parts a pale grey.
    """
    size = len(lines)
    shift = max(1, int(size / GLYPH_UNITS + 0.5))

    def lum(ch):
        r, g, b = GLYPH_COLOURS[ch]
        return 0.299 * r + 0.587 * g + 0.114 * b

    out = [["." for _ in range(size)] for _ in range(size)]
    dark = [[ch != "." and lum(ch) < 128 for ch in line] for line in lines]
    for y, line in enumerate(lines):
        for x, ch in enumerate(line):
            if ch == ".":
                continue
            out[y][x] = "g" if dark[y][x] else "p"
    for y in range(size):
        for x in range(size):
            if dark[y][x] and x + shift < size and y + shift < size \
                    and not dark[y + shift][x + shift]:
                out[y + shift][x + shift] = "w"
    return ["".join(r) for r in out]


DISABLED_COLOURS = {
    "g": (128, 128, 128),
    "p": (216, 216, 216),
    "w": (255, 255, 255),
}


def glyph(lines, colours):
    keys = sorted({ch for line in lines for ch in line} - {"."})
    palette = [(0, 0, 0)] + [colours[k] for k in keys]
    index = {k: i + 1 for i, k in enumerate(keys)}
    index["."] = 0
    rows = [[index[ch] for ch in line] for line in lines]
    return encode_indexed(rows, palette, transparent=0)


def glyph_densities():
    """The screen densities the glyphs are drawn for, from the list the game
    loads them by, each with its file name suffix: (1.5, "@1.5x")."""
    lines = (ROOT / "src/ui/glyphs/densities.txt").read_text().splitlines()
    return [(float(text), "" if text == "1" else f"@{text}x")
            for text in (line.strip() for line in lines) if text and not text.startswith("#")]


def make_glyphs(out):
    for name, layers in (("hand", HAND), ("door", DOOR)):
        for ratio, suffix in glyph_densities():
            lines = draw(layers, int(GLYPH_UNITS * ratio))
            out.put(f"src/ui/glyphs/{name}{suffix}.png", glyph(lines, GLYPH_COLOURS))
            out.put(f"src/ui/glyphs/{name}-disabled{suffix}.png",
                    glyph(disabled(lines), DISABLED_COLOURS))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true",
                        help="write nothing; fail if a committed picture is not "
                             "what this script draws")
    args = parser.parse_args()
    out = Output(check=args.check)
    make_icon(out)
    make_glyphs(out)
    if out.stale:
        for relative in out.stale:
            print(f"{relative}: differs from make-pictures.py; rerun it", file=sys.stderr)
        return 1
    return 0



if __name__ == "__main__":
    sys.exit(main())
