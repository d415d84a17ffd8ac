#!/usr/bin/env python3
"""Generates the nine stroke fonts in resources/fonts/ from the Hershey fonts.

The Hershey fonts (Dr. A. V. Hershey, U.S. National Bureau of Standards;
data format by James Hurt, Cognition, Inc.) ship in Debian's
hershey-fonts-data package as ".jhf" files. Run from the repository root:

    apt-get install hershey-fonts-data
    python3 tools/fontgen/make_stroke_fonts.py /usr/share/hershey-fonts resources/fonts

Each output file is one stroke font in the program's font layout (see
docs/text.md): a 138-byte header, a glyph table, a width table and the
stroke data. Character codes 32-126 are the .jhf file's first 95 glyphs
(it lists them in ASCII order); 127 is a control code that draws nothing
and does not advance; 128 is the degree sign (Hershey's small circle at cap
height, from the file itself or a font of the same weight). The
replacement glyph for codes outside 32-128 is "?".

Hershey coordinates have y growing downwards with the capitals between
y = -12 and y = 9; here y grows upwards and the capitals stand between 7
and 28 of a 32-unit cell (y' = 16 - y); the script fonts' long tails need
5 more units below the baseline, so their glyphs stand 5 units higher. x' = x - left, where left is the
glyph's left side bearing (or its leftmost point, for the few glyphs that
reach beyond it), and the advance is right - left: Hershey's own spacing.
"""
import os
import struct
import sys

FIRST, LAST = 32, 128
CELL = 32
BASE_SHIFT = 16  # y' = BASE_SHIFT - y
# The script fonts' tails reach 5 units further down than the cell allows
# below the others' baseline; their glyphs stand that much higher.
SCRIPT_BASE_SHIFT = 21
HEADER = 138
PEN_UP = (255, 254)
GLYPH_END = (255, 255)
NO_ADVANCE = 255
DEGREE_CODE = 128
DEL_CODE = 127

# Resource name, .jhf file, description, and where the degree sign comes
# from (file, line) when the font's own 96th glyph is not one.
FONTS = [
    ("ROMANSIM", "rowmans", "Hershey Roman Simplex", None),
    ("ROMANCOM", "timesr", "Hershey Roman Complex", ("greekc", 96)),
    ("ROMANTRI", "rowmant", "Hershey Roman Triplex", None),
    ("GREEKSIM", "greeks", "Hershey Greek Simplex", None),
    ("GREEKCOM", "greekc", "Hershey Greek Complex", None),
    ("ITALICCO", "timesi", "Hershey Italic Complex", ("scriptc", 96)),
    ("ITALICTR", "timesib", "Hershey Italic Triplex", ("rowmant", 96)),
    ("SCRIPTSI", "scripts", "Hershey Script Simplex", None),
    ("SCRIPTCO", "scriptc", "Hershey Script Complex", None),
]


def read_jhf(path):
    """The glyphs of a .jhf file in order: (left, right, polylines)."""
    glyphs = []
    with open(path, encoding="ascii") as f:
        text = f.read().splitlines()
    for line in text:
        if not line.strip():
            continue
        count = int(line[5:8])
        body = line[8:]
        if len(body) < 2 * count:
            raise SystemExit(f"{path}: a glyph line is shorter than its count")
        left, right = ord(body[0]) - ord("R"), ord(body[1]) - ord("R")
        polylines, current = [], []
        for i in range(1, count):
            pair = body[2 * i:2 * i + 2]
            if pair == " R":
                if current:
                    polylines.append(current)
                current = []
                continue
            current.append((ord(pair[0]) - ord("R"), ord(pair[1]) - ord("R")))
        if current:
            polylines.append(current)
        glyphs.append((left, right, polylines))
    return glyphs


def is_degree(glyph):
    """A small closed ring above the x-height: Hershey's degree sign."""
    _, _, polylines = glyph
    ys = [y for line in polylines for (_, y) in line]
    return bool(ys) and max(ys) <= -4 and polylines[0][0] == polylines[0][-1]


def encode_glyph(glyph, name, code, base_shift):
    left, right, polylines = glyph
    xs = [x for line in polylines for (x, _) in line]
    if xs and right <= left:
        # A few glyphs of the source give no width (Roman Triplex "J"
        # reads "JJ"): the right bearing then mirrors the left one.
        right = max(xs) + (min(xs) - left)
    origin = min([left] + xs)
    strokes = bytearray()
    for n, line in enumerate(polylines):
        if n > 0:
            strokes += bytes(PEN_UP)
        for x, y in line:
            fx, fy = x - origin, base_shift - y
            if not (0 <= fx < 255 and 0 <= fy < 255):
                raise SystemExit(f"{name}: glyph {code} has a point outside the font's units")
            strokes += bytes((fx, fy))
    strokes += bytes(GLYPH_END)
    width = right - origin - 1
    if not (0 <= width < NO_ADVANCE):
        raise SystemExit(f"{name}: glyph {code} has an impossible width")
    return width, strokes


def build_font(source_dir, name, jhf, description, degree_source):
    glyphs = read_jhf(os.path.join(source_dir, jhf + ".jhf"))
    if len(glyphs) < 96:
        raise SystemExit(f"{jhf}.jhf: fewer than 96 glyphs")
    if degree_source:
        degree = read_jhf(os.path.join(source_dir, degree_source[0] + ".jhf"))[degree_source[1] - 1]
    else:
        degree = glyphs[95]
    if not is_degree(degree):
        raise SystemExit(f"{name}: the degree glyph is not a small ring")
    base_shift = SCRIPT_BASE_SHIFT if name.startswith("SCRIPT") else BASE_SHIFT
    count = LAST - FIRST + 1
    widths, strokes, offsets = [], bytearray(), []
    for code in range(FIRST, LAST + 1):
        offsets.append(len(strokes))
        if code == DEL_CODE:
            widths.append(NO_ADVANCE)
            strokes += bytes(GLYPH_END)
            continue
        glyph = degree if code == DEGREE_CODE else glyphs[code - FIRST]
        width, data = encode_glyph(glyph, name, code, base_shift)
        widths.append(width)
        strokes += data
    if len(strokes) > 0xFFFF:
        raise SystemExit(f"{name}: the stroke data does not fit 16-bit offsets")
    glyph_table = HEADER
    width_table = glyph_table + 2 * count
    stroke_data = width_table + 2 * count
    header = bytearray(HEADER)
    header[0:16] = name.encode("ascii").ljust(16, b"\0")
    header[16:80] = (description + " (A. V. Hershey, U.S. NBS)").encode("ascii").ljust(64, b"\0")[:64]
    header[84] = FIRST
    header[85] = LAST
    struct.pack_into("<h", header, 88, CELL)
    header[98] = ord("?") - FIRST
    struct.pack_into("<I", header, 110, glyph_table)
    struct.pack_into("<I", header, 114, width_table)
    struct.pack_into("<I", header, 134, stroke_data)
    out = bytearray(header)
    for o in offsets:
        out += struct.pack("<H", o)
    for w in widths:
        out += bytes((w, 0))
    out += strokes
    return bytes(out)


def main():
    if len(sys.argv) != 3:
        raise SystemExit("usage: make_stroke_fonts.py HERSHEY_DIR OUT_DIR")
    source_dir, out_dir = sys.argv[1], sys.argv[2]
    os.makedirs(out_dir, exist_ok=True)
    for name, jhf, description, degree_source in FONTS:
        data = build_font(source_dir, name, jhf, description, degree_source)
        with open(os.path.join(out_dir, name.lower() + ".fnt"), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
