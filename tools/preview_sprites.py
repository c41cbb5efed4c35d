#!/usr/bin/env python3
"""Looks at our text sprites as pictures, and checks the sprite and animation files.

  preview_sprites.py sheet content/sprites/player.json -o /tmp/player.png [--scale 4] [--only run_]
      every sprite of the file on a grey sheet, one row per animation (names up to the
      last '_'), each frame on its own checker cell with the pivot marked in magenta
      when --pivots is given.
  preview_sprites.py room content/rooms/type01/long_hall.json -o /tmp/room.png [--scale 2]
      [--put player/idle_0@12.5,-15.25 ...] [--view 16,-9]
      [--look ice] [--variants]
      a room drawn with content/sprites/looks/LOOK.json the way the game draws it (back wall
      behind every non-solid tile, solid_top where no solid tile is above). --put places
      a sprite's pivot at a world point relative to the room's top-left; --view crops a
      384 x 216 window (the game's view) around a world point.
  preview_sprites.py check [content]
      every file below content/sprites and content/animations: valid JSON, palette keys,
      colours, equal row lengths, pivots, and that every sprite a clip names exists and
      every transition names known states and parameters.

Only the Python standard library is used.
"""

import argparse
import glob
import json
import os
import struct
import sys
import zlib

VIEW_W, VIEW_H, PPU = 384, 216, 16


# ---------------------------------------------------------------- PNG writing

def write_png(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


class Canvas:
    def __init__(self, w, h, colour=(0, 0, 0, 255)):
        self.w, self.h = w, h
        self.px = [[colour] * w for _ in range(h)]

    def fill(self, x0, y0, w, h, colour):
        for y in range(max(0, y0), min(self.h, y0 + h)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x0 + w)):
                row[x] = colour

    def blend(self, x, y, c):
        if not (0 <= x < self.w and 0 <= y < self.h) or c[3] == 0:
            return
        if c[3] == 255:
            self.px[y][x] = c
            return
        r, g, b, a = self.px[y][x]
        t = c[3] / 255.0
        self.px[y][x] = (round(c[0] * t + r * (1 - t)), round(c[1] * t + g * (1 - t)),
                         round(c[2] * t + b * (1 - t)), max(a, c[3]))

    def draw(self, sprite, x0, y0, mirrored=False):
        for y, row in enumerate(sprite.pixels):
            for x, c in enumerate(row):
                self.blend(x0 + (sprite.w - 1 - x if mirrored else x), y0 + y, c)

    def scaled(self, s):
        out = Canvas(self.w * s, self.h * s)
        out.px = [[c for c in row for _ in range(s)] for row in self.px for _ in range(s)]
        return out

    def crop(self, x0, y0, w, h):
        out = Canvas(w, h, (0, 0, 0, 255))
        for y in range(h):
            for x in range(w):
                if 0 <= x0 + x < self.w and 0 <= y0 + y < self.h:
                    out.px[y][x] = self.px[y0 + y][x0 + x]
        return out

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


# ---------------------------------------------------------------- sprite files

def parse_colour(text):
    if not isinstance(text, str) or len(text) not in (7, 9) or text[0] != "#":
        return None
    try:
        parts = [int(text[i:i + 2], 16) for i in range(1, len(text), 2)]
    except ValueError:
        return None
    return tuple(parts + [255] * (4 - len(parts)))


class Sprite:
    def __init__(self, name, pixels, pivot):
        self.name, self.pixels, self.pivot = name, pixels, pivot
        self.h = len(pixels)
        self.w = len(pixels[0]) if pixels else 0


def load_sprite_file(path, problems=None):
    """Returns {frame name: Sprite}. Faults go to problems (a list) or stop the tool."""
    def fault(msg):
        if problems is None:
            sys.exit(f"{path}: {msg}")
        problems.append(f"{path}: {msg}")

    try:
        with open(path) as f:
            doc = json.load(f)
    except (OSError, ValueError) as e:
        fault(f"cannot read: {e}")
        return {}
    palette = {}
    for key, value in doc.get("palette", {}).items():
        c = parse_colour(value)
        if len(key) != 1 or key == ".":
            fault(f"palette: key {key!r} must be one character other than '.'")
        elif c is None:
            fault(f"palette.{key}: {value!r} is not #rrggbb or #rrggbbaa")
        else:
            palette[key] = c
    out = {}
    for name, spec in doc.get("sprites", {}).items():
        rows = spec.get("rows", [])
        if not rows or not all(isinstance(r, str) for r in rows):
            fault(f"sprites.{name}.rows: expected a non-empty list of strings")
            continue
        widths = {len(r) for r in rows}
        if len(widths) != 1 or 0 in widths:
            fault(f"sprites.{name}.rows: rows differ in length {sorted(widths)}")
            continue
        pixels = []
        for y, r in enumerate(rows):
            line = []
            for x, ch in enumerate(r):
                if ch == ".":
                    line.append((0, 0, 0, 0))
                elif ch in palette:
                    line.append(palette[ch])
                else:
                    fault(f"sprites.{name}.rows[{y}][{x}]: {ch!r} is not in the palette")
                    line.append((255, 0, 255, 255))
            pixels.append(line)
        w, h = len(rows[0]), len(rows)
        pivot = spec.get("pivot", [w / 2, h / 2])
        if (not isinstance(pivot, list) or len(pivot) != 2
                or not all(isinstance(v, (int, float)) for v in pivot)):
            fault(f"sprites.{name}.pivot: expected [x, y]")
            pivot = [w / 2, h / 2]
        outline = spec.get("outline", doc.get("outline", False))
        if outline is not False:
            ring = parse_colour(outline) if isinstance(outline, str) else None
            if ring is None:
                fault(f"sprites.{name}.outline: expected #rrggbb or false")
            else:
                pixels, pivot = outlined(pixels, ring), [pivot[0] + 1, pivot[1] + 1]
        out[name] = Sprite(name, pixels, pivot)
    return out


def outlined(pixels, ring):
    """One pixel of the ring colour around every opaque pixel, on its four sides (as the game does)."""
    h, w = len(pixels), len(pixels[0])

    def opaque(x, y):
        return 0 <= x < w and 0 <= y < h and pixels[y][x][3] > 0

    out = []
    for y in range(-1, h + 1):
        line = []
        for x in range(-1, w + 1):
            if opaque(x, y):
                line.append(pixels[y][x])
            elif opaque(x - 1, y) or opaque(x + 1, y) or opaque(x, y - 1) or opaque(x, y + 1):
                line.append(ring)
            else:
                line.append((0, 0, 0, 0))
        out.append(line)
    return out


def prefix_of(path, content_root):
    rel = os.path.relpath(path, os.path.join(content_root, "sprites"))
    return os.path.splitext(rel)[0].replace(os.sep, "/")


def load_library(content_root, problems=None):
    lib = {}
    for path in sorted(glob.glob(os.path.join(content_root, "sprites", "**", "*.json"), recursive=True)):
        prefix = prefix_of(path, content_root)
        for name, s in load_sprite_file(path, problems).items():
            lib[f"{prefix}/{name}"] = s
    return lib


# ---------------------------------------------------------------- sheet

def sheet(args):
    sprites = load_sprite_file(args.file)
    names = [n for n in sprites if not args.only or any(n.startswith(o) for o in args.only)]
    groups = []
    for n in names:
        key = n.rsplit("_", 1)[0] if "_" in n else n
        if groups and groups[-1][0] == key:
            groups[-1][1].append(n)
        else:
            groups.append((key, [n]))
    gap = 4
    cell_w = max(sprites[n].w for n in names) + gap
    cell_h = max(sprites[n].h for n in names) + gap
    cols = max(len(g[1]) for g in groups)
    bg = parse_colour(args.bg) or (40, 40, 48, 255)
    c = Canvas(gap + cols * cell_w, gap + len(groups) * cell_h, bg)
    for gy, (_, members) in enumerate(groups):
        for gx, n in enumerate(members):
            s = sprites[n]
            x0, y0 = gap + gx * cell_w, gap + gy * cell_h
            if not args.flat:
                for y in range(s.h):
                    for x in range(s.w):
                        dark = ((x // 2 + y // 2) % 2) == 0
                        c.px[y0 + y][x0 + x] = (70, 70, 80, 255) if dark else (86, 86, 96, 255)
            c.draw(s, x0, y0)
            if args.pivots:
                px, py = int(s.pivot[0]), int(s.pivot[1])
                if 0 <= px < s.w and 0 <= py < s.h:
                    c.px[y0 + py][x0 + px] = (255, 0, 255, 255)
    c.scaled(args.scale).save(args.out)
    print(f"{args.out}: {len(names)} sprites in {len(groups)} rows")


# ---------------------------------------------------------------- room

def find_tiles(obj):
    if obj.get("name") == "Tiles":
        for comp in obj.get("components", []):
            if comp.get("type") == "TileMap":
                return comp.get("rows", [])
    for child in obj.get("children", []):
        rows = find_tiles(child)
        if rows:
            return rows
    return None


def room(args):
    with open(args.file) as f:
        rows = find_tiles(json.load(f))
    if not rows:
        sys.exit(f"{args.file}: no TileMap on a child named Tiles")
    lib = load_library(args.content)
    H, W = len(rows), len(rows[0])
    c = Canvas(W * PPU, H * PPU, (12, 11, 18, 255))

    def at(col, row):
        return rows[row][col] if 0 <= row < H and 0 <= col < W else "."

    def put(name, col, row):
        s = lib.get(f"looks/{args.look}/" + name)
        if s:  # pivot on the tile's centre
            c.draw(s, col * PPU + PPU // 2 - round(s.pivot[0]), row * PPU + PPU // 2 - round(s.pivot[1]))

    names = {"=": "platform", "-": "oneway", "H": "ladder", "^": "spikes"}
    for r in range(H):
        for col in range(W):
            if at(col, r) != "#":
                back = "back"
                if args.variants:
                    h = (col * 73856093 ^ r * 19349663) % 40
                    back = "back_1" if h == 0 else "back_2" if h == 1 else "back_3" if h == 2 else "back"
                put(back, col, r)
    for r in range(H):
        for col in range(W):
            ch = at(col, r)
            if ch == "#":
                put("solid" if at(col, r - 1) == "#" else "solid_top", col, r)
            elif ch in names:
                put(names[ch], col, r)
    for spec in args.put:
        name, _, where = spec.partition("@")
        mirrored = name.endswith("!")
        name = name.rstrip("!")
        s = lib.get(name)
        if not s:
            sys.exit(f"unknown sprite {name}")
        x, y = (float(v) for v in where.split(","))
        c.draw(s, round(x * PPU - s.pivot[0]), round(-y * PPU - s.pivot[1]), mirrored)
    if args.view:
        x, y = (float(v) for v in args.view.split(","))
        c = c.crop(round(x * PPU) - VIEW_W // 2, round(-y * PPU) - VIEW_H // 2, VIEW_W, VIEW_H)
    c.scaled(args.scale).save(args.out)
    print(f"{args.out}: {c.w} x {c.h} px before scaling")


# ---------------------------------------------------------------- check

def check(args):
    problems = []
    lib = load_library(args.content, problems)
    anim_files = sorted(glob.glob(os.path.join(args.content, "animations", "**", "*.json"), recursive=True))
    for path in anim_files:
        try:
            with open(path) as f:
                doc = json.load(f)
        except (OSError, ValueError) as e:
            problems.append(f"{path}: cannot read: {e}")
            continue
        bools, triggers = set(doc.get("bools", [])), set(doc.get("triggers", []))
        clips, states = doc.get("clips", {}), doc.get("states", {})
        for cname, clip in clips.items():
            for s in clip.get("sprites", []):
                if s not in lib:
                    problems.append(f"{path}: clips.{cname}: unknown sprite {s}")
            if clip.get("fps", 12) <= 0:
                problems.append(f"{path}: clips.{cname}.fps: must be above 0")
        for sname, cname in states.items():
            if isinstance(cname, dict):  # {"clip": ..., "behaviours": [...]}
                cname = cname.get("clip", "")
            if cname and cname not in clips:
                problems.append(f"{path}: states.{sname}: unknown clip {cname}")
        if doc.get("entry", next(iter(states), None)) not in states:
            problems.append(f"{path}: entry: unknown state")
        for i, t in enumerate(doc.get("transitions", [])):
            where = f"{path}: transitions[{i}]"
            if t.get("from") != "*" and t.get("from") not in states:
                problems.append(f"{where}.from: unknown state {t.get('from')}")
            if t.get("to") not in states:
                problems.append(f"{where}.to: unknown state {t.get('to')}")
            for b in t.get("bools", {}):
                if b not in bools:
                    problems.append(f"{where}.bools: {b} is not declared")
            if "trigger" in t and t["trigger"] not in triggers:
                problems.append(f"{where}.trigger: {t['trigger']} is not declared")
    for p in problems:
        print(p)
    print(f"{len(lib)} sprites, {len(anim_files)} controllers, {len(problems)} problems")
    return 1 if problems else 0


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="mode", required=True)
    a = sub.add_parser("sheet")
    a.add_argument("file")
    a.add_argument("-o", "--out", default="/tmp/sprites.png")
    a.add_argument("--scale", type=int, default=4)
    a.add_argument("--only", nargs="*", default=[])
    a.add_argument("--bg", default="#282830")
    a.add_argument("--flat", action="store_true", help="no checker behind the sprites")
    a.add_argument("--pivots", action="store_true")
    b = sub.add_parser("room")
    b.add_argument("file")
    b.add_argument("-o", "--out", default="/tmp/room.png")
    b.add_argument("--scale", type=int, default=2)
    b.add_argument("--content", default="content")
    b.add_argument("--put", nargs="*", default=[], help="NAME@x,y (end NAME with ! to mirror)")
    b.add_argument("--view", default="")
    b.add_argument("--variants", action="store_true", help="sprinkle back_1..back_3 among the back tiles")
    b.add_argument("--look", default="moss", help="the tile look, content/sprites/looks/LOOK.json")
    k = sub.add_parser("check")
    k.add_argument("content", nargs="?", default="content")
    args = ap.parse_args()
    if args.mode == "sheet":
        sheet(args)
    elif args.mode == "room":
        room(args)
    else:
        sys.exit(check(args))


if __name__ == "__main__":
    main()
