#!/usr/bin/env python3
"""Writes content/sprites/touch.json: the touch layout's rings (one a button size, so every
button shows the same pixel) and its icons, in the HUD's colours (the cream of the key caps,
the tan of the slot frames, the slots' dark fill).

  tools/make_touch_art.py       rewrite the file from the tables below

The layout (content/templates/touch_controls.json) lays out on a canvas of 384 x 216
reference pixels, the world's own pixels, so a sprite pixel of this file is a pixel of the
world at every whole scale of the picture (3 window pixels at 1280 x 720, 5 at 1920 x 1080).
A button SIZE pixels across uses "ring_SIZE"; an icon's rectangle is the icon's own size.
The use-key button shows the HUD's own key.
Only the Python standard library is used.
"""

import json
import math
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites", "touch.json")

PALETTE = {
    "k": "#1a1220",      # outline, the HUD's dark
    "c": "#dbcca8",      # rim, the key caps' cream
    "o": "#9e8052",      # inner rim, the slot frames' tan
    "f": "#120d1ac0",    # a button's fill, the slots' dark, the level showing through
    "F": "#120d1a60",    # the stick's fill, lighter: it lies over the floor the player walks
    "w": "#fff6e8",      # icon white
    "g": "#b8b0c8",      # icon white's shade
    "y": "#f2c14e",      # gold
    "Y": "#fff1a8",      # gold's light
    "d": "#b87a1e",      # gold's shade
    "b": "#8a5a32",      # wood
    "r": "#d8324a",      # red
    "R": "#ff7a8a",      # red's light
    "D": "#8c1c34",      # red's shade
    "s": "#4aa8ff",      # shield blue
    "S": "#a8dcff",      # its light
    "n": "#1c4c9a",      # its shade
    "m": "#6a6a80",      # bomb grey
    "M": "#a4a4bc",      # its light
    "G": "#3a3a4a",      # its shade
    "x": "#ff9b3d",      # spark
}

# The sizes of the layout's buttons, the stick and its knob.
RING_SIZES = [38, 30, 26, 24, 22, 18]
STICK_SIZE = 46
KNOB_SIZE = 18


def disc(d):
    """The pixels of a disc d pixels across."""
    r = d / 2
    return {(x, y) for y in range(d) for x in range(d) if math.hypot(x + 0.5 - r, y + 0.5 - r) <= r - 0.15}


def layers(d, count):
    """The disc's pixels by depth: 0 on its edge (a neighbour outside), 1 next, ... up to
    count; deeper pixels get count."""
    inside = disc(d)
    depth, frontier, rest = {}, set(), set(inside)
    for p in inside:
        x, y = p
        if any(n not in inside for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))):
            frontier.add(p)
    level = 0
    while frontier and level < count:
        for p in frontier:
            depth[p] = level
        rest -= frontier
        nxt = set()
        for x, y in frontier:
            for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if n in rest:
                    nxt.add(n)
        frontier, level = nxt, level + 1
    for p in rest:
        depth[p] = count
    return depth


def rows_of(d, key):
    return ["".join(key(x, y) for x in range(d)) for y in range(d)]


def ring(d, fill):
    depth = layers(d, 3)
    keys = "kco" + fill
    return rows_of(d, lambda x, y: keys[depth[(x, y)]] if (x, y) in depth else ".")


def stick_base(d):
    rows = [list(r) for r in ring(d, "F")]
    # An arrowhead of tan at each of the four ways, just inside the rim, pointing out.
    m = d // 2
    for t in range(3):
        depth = 4 + t  # pixels in from the edge; the tip is nearest the rim
        for s in range(m - 1 - t, m + 1 + t):
            for x, y in ((s, depth), (s, d - 1 - depth), (depth, s), (d - 1 - depth, s)):
                rows[y][x] = "o"
    return ["".join(r) for r in rows]


def knob(d):
    depth = layers(d, 2)
    c = (d - 1) / 2

    def key(x, y):
        if (x, y) not in depth:
            return "."
        if depth[(x, y)] == 0:
            return "k"
        if (x - c + 3) ** 2 + (y - c + 3) ** 2 < 1.6:
            return "w"
        return "o" if (x - c) + (y - c) > d * 0.35 else "c"

    return rows_of(d, key)


def outlined(cells):
    """Pixels (x, y) -> key, ringed with the outline on their four sides, cropped."""
    out = dict(cells)
    for x, y in cells:
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            out.setdefault((x + dx, y + dy), "k")
    x0, y0 = min(x for x, _ in out), min(y for _, y in out)
    x1, y1 = max(x for x, _ in out), max(y for _, y in out)
    return ["".join(out.get((x, y), ".") for x in range(x0, x1 + 1)) for y in range(y0, y1 + 1)]


def sword():
    """A sword from the lower left up to its tip at the upper right: a blade of white and
    its shade, a gold guard across it, a wooden grip and a gold pommel."""
    cells = {(12, 1): "w"}
    for t in range(1, 8):
        cells[(12 - t, 1 + t)] = "w"
        cells[(13 - t, 1 + t)] = "g"
    cells.update({(4, 9): "y", (5, 9): "y", (3, 8): "y", (2, 7): "Y", (6, 10): "d", (7, 11): "d"})
    cells.update({(3, 10): "b", (2, 11): "b", (1, 12): "y"})
    return outlined(cells)


ICONS = {
    "jump": [
        ".......k.......",
        "......kwk......",
        ".....kwwwk.....",
        "....kwwwwgk....",
        "...kwwwwwwgk...",
        "..kwwwwwwwwgk..",
        ".kwwwwwwwwwwgk.",
        "kkkkwwwwwwgkkkk",
        "...kwwwwwwgk...",
        "...kwwwwwwgk...",
        "...kwwwwwwgk...",
        "...kwwwwwwgk...",
        "...kwwwwwwgk...",
        "...kkkkkkkkk...",
    ],
    "attack": sword(),
    "item": [
        "....kkkk....",
        "....kbbk....",
        "...kkkkkk...",
        "....kRrk....",
        "..kkrRrrkk..",
        ".krwRrrrrDk.",
        "krRrrrrrrrDk",
        "krrrrrrrrrDk",
        "krrrrrrrrDDk",
        ".krrrrrrDDk.",
        "..kkDDDDkk..",
        "....kkkk....",
    ],
    "shield": [
        "kkkkkkkkkkk",
        "kSSSsssssnk",
        "kSsssssssnk",
        "kSssswsssnk",
        "kSsswwwssnk",
        "kSssswsssnk",
        "kSsssssssnk",
        ".kssssssnk.",
        ".kssssssnk.",
        "..kssssnk..",
        "...kssnk...",
        "....knk....",
        ".....k.....",
    ],
    "bomb": [
        ".........x..",
        "........xYx.",
        ".......kdx..",
        "....kkkdk...",
        "..kkMMmmkk..",
        ".kMMmmmmmmk.",
        ".kMmmmmmmmk.",
        "kMmmmmmmmmGk",
        "kmmmmmmmmmGk",
        "kmmmmmmmmGGk",
        ".kmmmmmmGGk.",
        ".kmmmmmGGGk.",
        "..kkGGGGkk..",
        "....kkkk....",
    ],
    "map": [
        "kkkkkkkkkk",
        "kYyyykwwyk",
        "kyyykwwkyk",
        "kyykwwkyyk",
        "kykwwkyyyk",
        "kkwwkyyryk",
        "kwwkyyyyyk",
        "kwkyyyyyyk",
        "kkkkkkkkkk",
    ],
    "pause": [
        "kkkk..kkkk",
        "kwwk..kwwk",
        "kwwk..kwwk",
        "kwwk..kwwk",
        "kwwk..kwwk",
        "kwwk..kwwk",
        "kwwk..kwwk",
        "kggk..kggk",
        "kkkk..kkkk",
    ],
}


def main():
    sprites = {}
    for d in RING_SIZES:
        sprites["ring_%d" % d] = {"rows": ring(d, "f")}
    sprites["stick_base"] = {"rows": stick_base(STICK_SIZE)}
    sprites["stick_knob"] = {"rows": knob(KNOB_SIZE)}
    for name, rows in ICONS.items():
        assert len({len(r) for r in rows}) == 1, name
        assert all(ch == "." or ch in PALETTE for r in rows for ch in r), name
        sprites[name] = {"rows": rows}
    with open(OUT, "w") as f:
        f.write(json.dumps({"palette": PALETTE, "sprites": sprites}, indent=1, ensure_ascii=False))
    print("wrote %s: %d sprites" % (os.path.relpath(OUT), len(sprites)))


if __name__ == "__main__":
    main()
