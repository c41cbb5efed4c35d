#!/usr/bin/env python3
"""Writes the tile looks of the levels: content/sprites/looks/NAME.json for every look but
"moss" (drawn by hand). Each look is a stone pattern (bricks or cobbles, tileable), a cap
on the solid tiles open above (sand, snow, embers...), a dark backdrop of the same stone
with a few variants (a torch, a window...), and the wooden tiles and spikes of the moss
look painted in the look's own colours.

  tools/make_looks.py            write every look
  tools/make_looks.py ice sand   only these

Edit the table below and run it again; `gridkeep --check-content` and
`tools/preview_sprites.py room ... --look NAME` show the result. Only the standard library.
"""

import json
import os
import random
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "sprites", "looks")
N = 16

# ------------------------------------------------------------------ stone patterns
# Shade letters: K mortar or crack, D shadow, M face, L lit edge, H fleck.


def bricks(course, width, offsets, seed, flecks=6):
    rnd = random.Random(seed)
    g = [["M"] * N for _ in range(N)]
    for y in range(N):
        c, yy = y // course, y % course
        off = offsets[c % len(offsets)]
        for x in range(N):
            xx = (x + off) % width
            if yy == course - 1 or xx == width - 1:
                g[y][x] = "K"
            elif yy == 0 or xx == 0:
                g[y][x] = "L"
            elif yy == course - 2 or xx == width - 2:
                g[y][x] = "D"
    for _ in range(flecks):
        x, y = rnd.randrange(N), rnd.randrange(N)
        if g[y][x] == "M":
            g[y][x] = rnd.choice("HD")
    return g


def cobbles(points, seed, flecks=5):
    """Rounded stones around a few seed points, on a torus so the tile repeats."""
    rnd = random.Random(seed)
    pts = [(rnd.uniform(0, N), rnd.uniform(0, N)) for _ in range(points)]

    def near(x, y):
        best = []
        for i, (px, py) in enumerate(pts):
            dx = min(abs(x - px), N - abs(x - px))
            dy = min(abs(y - py), N - abs(y - py))
            best.append((dx * dx + dy * dy, i))
        best.sort()
        return best[0][1], best[1][0] ** 0.5 - best[0][0] ** 0.5

    owner = [[near(x + 0.5, y + 0.5) for x in range(N)] for y in range(N)]
    g = [["M"] * N for _ in range(N)]
    for y in range(N):
        for x in range(N):
            i, gap = owner[y][x]
            if gap < 1.0:
                g[y][x] = "K"
                continue
            up = owner[(y - 1) % N][x][0] != i or owner[(y - 1) % N][x][1] < 1.0
            left = owner[y][(x - 1) % N][0] != i or owner[y][(x - 1) % N][1] < 1.0
            down = owner[(y + 1) % N][x][0] != i or owner[(y + 1) % N][x][1] < 1.0
            right = owner[y][(x + 1) % N][0] != i or owner[y][(x + 1) % N][1] < 1.0
            if up or left:
                g[y][x] = "L"
            elif down or right:
                g[y][x] = "D"
    for _ in range(flecks):
        x, y = rnd.randrange(N), rnd.randrange(N)
        if g[y][x] == "M":
            g[y][x] = "H"
    return g


def paint(g, rows):
    """Lays rows over a grid; ' ' keeps what is there."""
    g = [r[:] for r in g]
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != " ":
                g[y][x] = ch
    return g


def text(g):
    return ["".join(r) for r in g]


# ------------------------------------------------------------------ caps (rows from the top)

CAPS = {
    "sand": [
        "SSSSSSTSSSSSSSSS",
        "TSSSSSSSSSTSSSSS",
        "sSSTSSsSSSSSSsSS",
        "  ss  s ssS  s s",
        "         s      ",
    ],
    "snow": [
        "TTTTTTTTTTTTTTTT",
        "TTTSTTTTTTTSTTTT",
        "STTTTSTTSTTTTTST",
        "sSS sSTs SSs sSs",
        " s   s    s   s ",
    ],
    "embers": [
        "ATATTAATTATAATTA",
        "TAAAAATAAAAATAAA",
        "AAsAAAAAsAAAAsAA",
        " A  s  A   s  A ",
        "    A       A   ",
    ],
    "dust": [
        "TTTTTTTTTTTTTTTT",
        "SSSSSSSSSSSSSSSS",
        "sSsssSssssSssSss",
    ],
    "shards": [
        "  T     S    T  ",
        " TSs   TS   TSs ",
        " TSs  TSSs  TSs ",
        "TSSSsTSSSSsTSSSs",
        "sssssssssssssss ",
    ],
    "grass": [
        "T SsT  TS sT  Ss",
        "STSSSTSSSTSSSTSS",
        "SSsSSSSsSSSSsSSS",
        "sS sSsS SsSs SsS",
        " s  s    s  s   ",
        "    s         s ",
    ],
    "carpet": [
        "TTTTTTTTTTTTTTTT",
        "SSSSSSSSSSSSSSSS",
        "SsSSSsSSSsSSSsSS",
        "TTTTTTTTTTTTTTTT",
    ],
}

# ------------------------------------------------------------------ backdrop motifs

MOTIFS = {
    "torch": [
        "                ",
        "                ",
        "       y        ",
        "      yYy       ",
        "      YrY       ",
        "      rRr       ",
        "       R        ",
        "      wWw       ",
        "       W        ",
        "       W        ",
        "      wWw       ",
    ],
    "window": [
        "                ",
        "                ",
        "                ",
        "    nnnnnnnn    ",
        "   nuUuuUuuUn   ",
        "   nuuuuuuuun   ",
        "   nUuuUuuUun   ",
        "   nuuuuuuuun   ",
        "   nuuuUuuuun   ",
        "   nuuuuuuuun   ",
        "   nnnnnnnnnn   ",
    ],
    "crack": [
        "      n         ",
        "      nn        ",
        "       n        ",
        "       nn       ",
        "        n   n   ",
        "        nnnn    ",
        "        n       ",
        "       nn       ",
        "       n        ",
    ],
    "eye": [
        "                ",
        "                ",
        "                ",
        "                ",
        "     nnnnnn     ",
        "   nn uUUu nn   ",
        "  n  uUnnUu  n  ",
        "   nn uUUu nn   ",
        "     nnnnnn     ",
        "       n        ",
        "      n n       ",
    ],
    "icicles": [
        "uUUUuUUUUuUUUuUU",
        " uUu  uUu  uUu  ",
        " uU    uU   uU  ",
        "  U    u    U   ",
        "  u         u   ",
    ],
    "frost": [
        "                ",
        "                ",
        "       U        ",
        "    U  U  U     ",
        "     U U U      ",
        "      UUU       ",
        "   UUUUUUUUU    ",
        "      UUU       ",
        "     U U U      ",
        "    U  U  U     ",
        "       U        ",
    ],
    "vent": [
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "       y        ",
        "      rYr       ",
        "     rRYRr      ",
        "    nRrRrRn     ",
        "   nnnnnnnnn    ",
    ],
    "lavafall": [
        "     rYr        ",
        "     rYr        ",
        "     RrY        ",
        "      rYr       ",
        "      rYr       ",
        "      RrYr      ",
        "       rYr      ",
        "       rYr      ",
        "       RrR      ",
        "      rRyRr     ",
        "     RrYYYrR    ",
    ],
    "skull": [
        "                ",
        "                ",
        "    nnnnnnnn    ",
        "   n  jjjj  n   ",
        "   n jjjjjj n   ",
        "   n jnjjnj n   ",
        "   n jjjjjj n   ",
        "   n  jIjj  n   ",
        "   n  j jj  n   ",
        "   nnnnnnnnnn   ",
    ],
    "candle": [
        "                ",
        "                ",
        "                ",
        "       y        ",
        "      yY        ",
        "       r        ",
        "      jj        ",
        "      jj        ",
        "      jI        ",
        "     IjjI       ",
        "     nnnn       ",
    ],
    "crystal": [
        "                ",
        "                ",
        "       U        ",
        "      UuU       ",
        "   U  Uuu   U   ",
        "  UuU UuuU UuU  ",
        "  UuuUUuuUUuuU  ",
        " nnnnnnnnnnnnnn ",
    ],
    "glow": [
        "                ",
        "                ",
        "                ",
        "                ",
        "          U     ",
        "         UuU    ",
        "    U    Uuu    ",
        "   UuU   nnn    ",
        "   nnn          ",
    ],
    "vine": [
        "   G        G   ",
        "   gG      Gg   ",
        "    g     gG    ",
        "   Gg      g    ",
        "   g  M   Gg    ",
        "   gG M    g    ",
        "    g     gG    ",
        "   Gg      g    ",
        "   g        G   ",
        "   G            ",
    ],
    "flowers": [
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "                ",
        "   Y      y     ",
        "  YrY    yry    ",
        "   YG  G  yG  G ",
        "   Gg GgG  gGGg ",
        "  GgGGgGGgGgGgGG",
    ],
    "arch": [
        "                ",
        "     nnnnnn     ",
        "   nnuuUuuUnn   ",
        "  nuuuuuuuuuun  ",
        "  nuUuuuuuuUun  ",
        "  nuuuuuuuuuun  ",
        "  nGuuuuuuuuGn  ",
        "  nggGuuuuGggn  ",
        "  nnnnnnnnnnnn  ",
    ],
    "banner": [
        "   nnnnnnnnnn   ",
        "    RrrrrrrR    ",
        "    RrrYYrrR    ",
        "    RrYrrYrR    ",
        "    RrrYYrrR    ",
        "    RrrrrrrR    ",
        "    RrrrrrrR    ",
        "    Rr RR rR    ",
        "    R      R    ",
    ],
}

# ------------------------------------------------------------------ the looks

# Colours of the wooden tiles and spikes of the moss look, repainted per look:
#   wood  O light edge, o face, W grain, w dark; band j I i k; z shadow (alpha)
#   spike s light, S mid, x dark; base j I i
LOOKS = {
    "sand": {
        "stone": ("bricks", 8, 16, [0, 8], 11),
        "solid": {"K": "#5a3a22", "D": "#9a6a3a", "M": "#c08a50", "L": "#dcae6e", "H": "#ecc88c"},
        "back": {"K": "#1c120c", "D": "#2a1c12", "M": "#342416", "L": "#3e2c1c", "H": "#48341f"},
        "cap": ("sand", {"T": "#fff0c0", "S": "#f0d290", "s": "#d0a864"}),
        "variants": ["eye", "torch", "crack"],
        "motif": {"n": "#140c08", "u": "#6a4a26", "U": "#a07a3a", "y": "#fff4b8", "Y": "#ffd25c",
                  "r": "#f28a2c", "R": "#b8401e", "w": "#3a2216", "W": "#6b4224"},
        "wood": {"O": "#e0b878", "o": "#b88a50", "W": "#8a5e30", "w": "#5a3a1c",
                 "j": "#d8b060", "I": "#9a7638", "i": "#4e3a1c", "k": "#20140a"},
        "spike": {"s": "#f2d28a", "S": "#c49a4a", "x": "#7a5a26", "j": "#b08a48", "I": "#7a5a2e", "i": "#3e2c14"},
    },
    "ice": {
        "stone": ("cobbles", 5, 0, None, 21),
        "solid": {"K": "#2c5a8c", "D": "#5c92c8", "M": "#8cc2ea", "L": "#c4e6fa", "H": "#f4fcff"},
        "back": {"K": "#0a1424", "D": "#111e34", "M": "#16263f", "L": "#1c304c", "H": "#243a58"},
        "cap": ("snow", {"T": "#ffffff", "S": "#e0f0fa", "s": "#b0d4ee"}),
        "variants": ["frost", "glow", "crack"],
        "motif": {"n": "#060c18", "u": "#2a4a78", "U": "#6a9ad0"},
        "wood": {"O": "#b8d8ee", "o": "#7a9cb8", "W": "#566e86", "w": "#34465a",
                 "j": "#dceefa", "I": "#8aa8c0", "i": "#3a4a5c", "k": "#141c28"},
        "spike": {"s": "#f0faff", "S": "#a8d8f4", "x": "#5a90c0", "j": "#8cc2ea", "I": "#5c92c8", "i": "#2c5a8c"},
    },
    "lava": {
        "stone": ("cobbles", 6, 0, None, 31),
        "solid": {"K": "#b8401e", "D": "#1c1214", "M": "#2c1e20", "L": "#443034", "H": "#ff9a30"},
        "back": {"K": "#0c0608", "D": "#160c0c", "M": "#1e1010", "L": "#281616", "H": "#3a1a12"},
        "cap": ("embers", {"T": "#ffe07a", "A": "#f07a22", "s": "#a83a16"}),
        "variants": ["lavafall", "vent", "torch"],
        "motif": {"n": "#080404", "y": "#fff4b8", "Y": "#ffd25c", "r": "#f28a2c", "R": "#b8401e",
                  "w": "#201010", "W": "#3a2018"},
        "wood": {"O": "#7a6a6a", "o": "#4a3e3e", "W": "#342a2a", "w": "#201818",
                 "j": "#c86a2a", "I": "#8a3a1a", "i": "#3a1a10", "k": "#0c0606"},
        "spike": {"s": "#3a3038", "S": "#24202a", "x": "#e0521c", "j": "#ff9a30", "I": "#b8401e", "i": "#401410"},
    },
    "crypt": {
        "stone": ("bricks", 4, 8, [0, 4], 41),
        "solid": {"K": "#1a161e", "D": "#3c3644", "M": "#514959", "L": "#6b6276", "H": "#877c92"},
        "back": {"K": "#08070a", "D": "#0e0c12", "M": "#131018", "L": "#18151e", "H": "#201c28"},
        "cap": ("dust", {"T": "#9a9488", "S": "#6e685e", "s": "#4a463e"}),
        "variants": ["skull", "crack", "candle"],
        "motif": {"n": "#040306", "j": "#cfc8b4", "I": "#8a8474", "y": "#fff4b8", "Y": "#ffd25c", "r": "#f28a2c"},
        "wood": {"O": "#8a8070", "o": "#645a4c", "W": "#463e34", "w": "#2c2620",
                 "j": "#7a7a86", "I": "#4a4a56", "i": "#24242c", "k": "#0a0a0e"},
        "spike": {"s": "#e8e2d0", "S": "#b4ac98", "x": "#6e6858", "j": "#5a5464", "I": "#3a3442", "i": "#1c1822"},
    },
    "crystal": {
        "stone": ("cobbles", 4, 0, None, 51),
        "solid": {"K": "#140c28", "D": "#30265a", "M": "#42347e", "L": "#5c4ca0", "H": "#7fe0ff"},
        "back": {"K": "#06040e", "D": "#0c0818", "M": "#100c20", "L": "#161028", "H": "#1e1636"},
        "cap": ("shards", {"T": "#e0faff", "S": "#7fe0ff", "s": "#3a8ac8"}),
        "variants": ["crystal", "glow", "crack"],
        "motif": {"n": "#04020a", "u": "#3a8ac8", "U": "#9ff0ff"},
        "wood": {"O": "#b89ae8", "o": "#7a5cb8", "W": "#54408a", "w": "#34285a",
                 "j": "#9ff0ff", "I": "#3a8ac8", "i": "#1c2a5a", "k": "#0a0818"},
        "spike": {"s": "#e0faff", "S": "#7fe0ff", "x": "#3a6ac8", "j": "#443670", "I": "#302452", "i": "#160e2a"},
    },
    "ruins": {
        "stone": ("bricks", 8, 8, [0, 4], 61),
        "solid": {"K": "#1a1e16", "D": "#3a4034", "M": "#525a48", "L": "#6c745e", "H": "#3e6a2c"},
        "back": {"K": "#0a0c08", "D": "#11140e", "M": "#171b13", "L": "#1d2218", "H": "#22301a"},
        "cap": ("grass", {"T": "#a8d060", "S": "#5c9a34", "s": "#2e5a1e"}),
        "variants": ["vine", "flowers", "arch"],
        "motif": {"n": "#060804", "u": "#1c2e40", "U": "#3a5a70", "g": "#2a4a1c", "G": "#4a7a30",
                  "M": "#7aa848", "y": "#f4f0d0", "Y": "#ffd25c", "r": "#e05a6a"},
        "wood": {"O": "#a08a5a", "o": "#76643e", "W": "#54472a", "w": "#352c1a",
                 "j": "#6a9a3e", "I": "#3e6a2c", "i": "#203a16", "k": "#0c1208"},
        "spike": {"s": "#b8c890", "S": "#7a8a50", "x": "#46542c", "j": "#4a7a30", "I": "#2e5a1e", "i": "#16280e"},
    },
    "castle": {
        "stone": ("bricks", 8, 16, [0, 8], 71),
        "solid": {"K": "#5a4a6a", "D": "#a898b8", "M": "#cfc2dc", "L": "#ece2f4", "H": "#f8f2ff"},
        "back": {"K": "#1a0e1c", "D": "#26142a", "M": "#2e1832", "L": "#381e3c", "H": "#44243e"},
        "cap": ("carpet", {"T": "#ffd25c", "S": "#c02848", "s": "#901a36"}),
        "variants": ["banner", "window", "candle"],
        "motif": {"n": "#0c060e", "u": "#2a3a6c", "U": "#6a8ad0", "R": "#901a36", "r": "#c02848",
                  "Y": "#ffd25c", "y": "#fff4b8", "j": "#e8d8a0", "I": "#a08a50"},
        "wood": {"O": "#fff0b0", "o": "#e0c070", "W": "#b08a3a", "w": "#7a5a20",
                 "j": "#ffffff", "I": "#c8b8d8", "i": "#6a5a7a", "k": "#2a1e30"},
        "spike": {"s": "#fff4c0", "S": "#ffd25c", "x": "#b08a2a", "j": "#cfc2dc", "I": "#a898b8", "i": "#5a4a6a"},
    },
}

WOODEN = ["platform", "oneway", "ladder"]


def stone(look):
    kind, a, b, offsets, seed = LOOKS[look]["stone"]
    return bricks(a, b, offsets, seed) if kind == "bricks" else cobbles(a, seed)


def build(look, moss):
    spec = LOOKS[look]
    palette, sprites = {}, {}

    def use(mapping, prefix):
        """Adds colours under fresh characters; returns shade letter -> palette character."""
        free = [c for c in "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!$%&*+/:;<=>?@^_~"
                if c not in palette]
        out = {}
        for shade, colour in mapping.items():
            for c, col in palette.items():
                if col == colour:
                    out[shade] = c
                    break
            else:
                c = free.pop(0)
                palette[c] = colour
                out[shade] = c
        return out

    def recolour(grid, mapping):
        return [[mapping.get(ch, ".") if ch != "." else "." for ch in row] for row in grid]

    base = stone(look)
    solid = use(spec["solid"], "solid")
    sprites["solid"] = text(recolour(base, solid))
    cap_name, cap_colours = spec["cap"]
    cap = use(cap_colours, "cap")
    top = paint(recolour(base, solid), [[cap.get(ch, " ") if ch != " " else " " for ch in r] for r in CAPS[cap_name]])
    sprites["solid_top"] = text(top)

    back_grid = recolour(base, use(spec["back"], "back"))
    sprites["back"] = text(back_grid)
    motif = use(spec["motif"], "motif")
    for i, name in enumerate(spec["variants"], 1):
        rows = [[motif.get(ch, " ") if ch != " " else " " for ch in r] for r in MOTIFS[name]]
        sprites[f"back_{i}"] = text(paint(back_grid, rows))

    wood = use({**spec["wood"], "z": "#00000066"}, "wood")
    for name in WOODEN:
        sprites[name] = ["".join(wood.get(ch, ".") for ch in row) for row in moss["sprites"][name]["rows"]]
    spike = use(spec["spike"], "spike")
    sprites["spikes"] = ["".join(spike.get(ch, ".") for ch in row) for row in moss["sprites"]["spikes"]["rows"]]
    for name, rows in sprites.items():
        assert len(rows) == N and all(len(r) == N for r in rows), (look, name)
    return {"palette": palette, "sprites": {k: {"rows": v} for k, v in sprites.items()}}


def dump(doc):
    lines = ["{", '  "palette": ' + json.dumps(doc["palette"]) + ",", '  "sprites": {']
    items = list(doc["sprites"].items())
    for i, (name, s) in enumerate(items):
        rows = ",\n".join("      " + json.dumps(r) for r in s["rows"])
        lines.append(f'    "{name}": {{"rows": [\n{rows}\n    ]}}' + ("," if i + 1 < len(items) else ""))
    lines += ["  }", "}"]
    return "\n".join(lines) + "\n"


def main(argv):
    with open(os.path.join(ROOT, "moss.json")) as f:
        moss = json.load(f)
    names = argv or list(LOOKS)
    for look in names:
        if look not in LOOKS:
            sys.exit(f"unknown look {look}; known: {', '.join(LOOKS)}")
        path = os.path.join(ROOT, look + ".json")
        with open(path, "w") as f:
            f.write(dump(build(look, moss)))
        print(os.path.relpath(path))


if __name__ == "__main__":
    main(sys.argv[1:])
