#!/usr/bin/env python3
"""Writes an icon (.ico) or a monochrome cursor (.cur) from text pixel maps:
one character per pixel, rows top to bottom.

Usage: make_images.py icon OUTPUT.ico LEGEND MAP32 MAP16
       make_images.py cursor OUTPUT.cur MAP32
"""
import os
import struct
import sys

class MapError(Exception):
    pass


def read_lines(path):
    """Yields (line number, text) of the non-comment lines of a map file."""
    with open(path, encoding="ascii") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.startswith("#") or not line.strip():
                continue
            yield number, line


def read_legend(path):
    """Maps each character to a palette index, or to None for transparent;
    returns that map and the 16-entry palette as (r, g, b) in index order."""
    chars, palette = {}, [None] * 16
    for number, line in read_lines(path):
        fields = line.split()
        if len(fields) == 2 and fields[1] == "transparent":
            chars[fields[0]] = None
            continue
        if len(fields) != 6:
            raise MapError(f"{path}:{number}: expected 'char index r g b name'")
        index, rgb = int(fields[1]), tuple(int(v) for v in fields[2:5])
        if not 0 <= index < 16 or palette[index] is not None:
            raise MapError(f"{path}:{number}: index {index} out of range or repeated")
        chars[fields[0]] = index
        palette[index] = rgb
    if None in palette:
        raise MapError(f"{path}: the legend must name all 16 colours")
    return chars, palette


def read_map(path, size, alphabet):
    """Returns the rows of a size x size map and its '@key values' directives."""
    rows, directives = [], {}
    for number, line in read_lines(path):
        if line.startswith("@"):
            key, *values = line[1:].split()
            directives[key] = [int(v) for v in values]
            continue
        if len(line) != size:
            raise MapError(f"{path}:{number}: row of {len(line)} pixels, expected {size}")
        bad = set(line) - set(alphabet)
        if bad:
            raise MapError(f"{path}:{number}: unknown characters {''.join(sorted(bad))!r}")
        rows.append(line)
    if len(rows) != size:
        raise MapError(f"{path}: {len(rows)} rows, expected {size}")
    return rows, directives


def pack_rows(rows, bits, pixel):
    """Packs rows bottom-up, `bits` per pixel, each row padded to 32 bits."""
    out = bytearray()
    for row in reversed(rows):
        value, count = 0, 0
        line = bytearray()
        for ch in row:
            value = (value << bits) | pixel(ch)
            count += bits
            if count == 8:
                line.append(value)
                value, count = 0, 0
        line += b"\0" * (-len(line) % 4)
        out += line
    return bytes(out)


def dib(rows, bits, palette, xor_pixel, and_pixel):
    """An icon or cursor image: header, palette, colour (XOR) and mask (AND)."""
    size = len(rows)
    xor = pack_rows(rows, bits, xor_pixel)
    mask = pack_rows(rows, 1, and_pixel)
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0,
                         len(xor) + len(mask), 0, 0, 0, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in palette)
    return header + colours + xor + mask


def directory(kind, entries):
    """An .ico (kind 1) or .cur (kind 2) file from (entry fields, image) pairs;
    the two middle fields are planes and bit count for an icon, the hot spot
    for a cursor."""
    offset = 6 + 16 * len(entries)
    head, body = struct.pack("<HHH", 0, kind, len(entries)), b""
    for (size, colours, field1, field2), image in entries:
        head += struct.pack("<BBBBHHII", size % 256, size % 256, colours % 256, 0,
                            field1, field2, len(image), offset + len(body))
        body += image
    return head + body


def icon(chars, palette, maps):
    entries = []
    for rows in maps:
        image = dib(rows, 4, palette,
                    lambda ch: chars[ch] if chars[ch] is not None else 0,
                    lambda ch: 1 if chars[ch] is None else 0)
        entries.append(((len(rows), 16, 1, 4), image))
    return directory(1, entries)


# Monochrome cursor pixels: (XOR bit, AND bit).
CURSOR_PIXELS = {"X": (0, 0), "o": (1, 0), ".": (0, 1), "~": (1, 1)}


def cursor(rows, hotspot):
    x, y = hotspot
    if not (0 <= x < len(rows) and 0 <= y < len(rows)):
        raise MapError(f"hot spot {hotspot} outside the cursor")
    image = dib(rows, 1, [(0, 0, 0), (255, 255, 255)],
                lambda ch: CURSOR_PIXELS[ch][0], lambda ch: CURSOR_PIXELS[ch][1])
    return directory(2, [((len(rows), 2, x, y), image)])


def main(argv):
    if len(argv) == 6 and argv[1] == "icon":
        chars, palette = read_legend(argv[3])
        maps = [read_map(path, size, chars)[0] for path, size in ((argv[4], 32), (argv[5], 16))]
        data = icon(chars, palette, maps)
    elif len(argv) == 4 and argv[1] == "cursor":
        rows, directives = read_map(argv[3], 32, CURSOR_PIXELS)
        data = cursor(rows, directives.get("hotspot", [0, 0]))
    else:
        sys.exit(__doc__)
    os.makedirs(os.path.dirname(os.path.abspath(argv[2])), exist_ok=True)
    with open(argv[2], "wb") as f:
        f.write(data)


if __name__ == "__main__":
    try:
        main(sys.argv)
    except (MapError, OSError, ValueError) as error:
        sys.exit(f"make_images: {error}")
