#!/usr/bin/env python3
"""Regenerate the game's pictures: the window icon and the button glyphs.

Run from anywhere:  python3 data/icons/make-pictures.py
With --check it writes nothing and fails if a committed PNG is out of date.
Only the standard library is used, so the PNGs can be rebuilt on any machine.
Every picture is an ASCII table below; one character is one pixel.
"""

import argparse
import pathlib
import struct
import sys
import zlib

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
        path = ROOT / relative
        if not self.check:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(png_bytes(chunks))
            return
        try:
            same = read_chunks(path.read_bytes()) == chunks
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


def make_icon(out):
    lines = parse(ICON, 32)
    index = {name: i for i, (name, _) in enumerate(VGA)}
    rows = [[index[ICON_KEYS[ch]] for ch in line] for line in lines]
    palette = [rgb for _, rgb in VGA]
    out.put("data/icons/trivulya.png",
            encode_indexed(rows, palette, transparent=index["fuchsia"]))


# ------------------------------------------------------------ button glyphs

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

HAND = r"""
................
................
.....KKKK.......
....KSSSSKKKKKK.
.KKKSSSSSSSSSSSK
KWWKSSSSSSSSSssK
KWWKSSSsKKKKKKK.
KWWKSSSKSSSSsK..
KWWKSSSsKKKKK...
KWWKSSSKSSSsK...
KWWKSSSsKKKK....
KWWKSSSKSSsK....
.KKKKSSsKKK.....
....KKKK........
................
................
"""

DOOR = r"""
KKKKKKKKKKKK....
KDDDDDDDDDDK....
KDdLLLLLLLDK....
KDddLLLLLLDK....
KDddLLLLLLDK....
KDddLLLLLLDK....
KDddLLLLLLDK....
KDddLLLLLLDK....
KDddLLLLLLDK....
KDddLLLLLLDK....
KDddLLLLLLDK....
KDdKLLLLLLDK....
KDddLLLLLLDK....
KDddLLLLLLDK....
KDddLLLLLLDK....
KDdLLLLLLLDK....
"""

# The walking figure, drawn over the door: still in the doorway, its front
# arm and leg already outside.
DOOR_FIGURE = r"""
................
................
.......FF.......
......FFFF......
......FFFF......
.......FF.......
......FFFF......
.....FFFFFF.....
....F.FFF..F....
...F..FFF...F...
......FFF.......
......FFFF......
.....FF..FF.....
.....F....FF....
....FF.....FF...
...FF.......FFF.
"""


def overlay(base, top, halo=None):
    """Draw top over base. With halo, base pixels touching top are repainted
    in that colour so a dark figure stays apart from a dark frame, also once
    both turn the same grey in the disabled image.
    """
    size = len(base)
    out = [list(line) for line in base]
    if halo:
        for y in range(size):
            for x in range(size):
                if top[y][x] != "." or base[y][x] == ".":
                    continue
                near = [(y + dy, x + dx) for dy, dx in ((0, 1), (0, -1), (1, 0), (-1, 0))]
                if any(0 <= v < size and 0 <= u < size and top[v][u] != "."
                       for v, u in near):
                    out[y][x] = halo
    for y in range(size):
        for x in range(size):
            if top[y][x] != ".":
                out[y][x] = top[y][x]
    return ["".join(r) for r in out]


def disabled(lines):
    """Grey, embossed version of a glyph: dark parts sunk in grey with a white
    highlight one pixel down and right, light parts a pale grey.
    """
    size = len(lines)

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
            if dark[y][x] and x + 1 < size and y + 1 < size \
                    and not dark[y + 1][x + 1]:
                out[y + 1][x + 1] = "w"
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


def make_glyphs(out):
    hand = parse(HAND, 16)
    door = overlay(parse(DOOR, 16), parse(DOOR_FIGURE, 16), halo="L")
    out.put("src/ui/glyphs/hand.png", glyph(hand, GLYPH_COLOURS))
    out.put("src/ui/glyphs/hand-disabled.png", glyph(disabled(hand), DISABLED_COLOURS))
    out.put("src/ui/glyphs/door.png", glyph(door, GLYPH_COLOURS))
    out.put("src/ui/glyphs/door-disabled.png", glyph(disabled(door), DISABLED_COLOURS))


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
