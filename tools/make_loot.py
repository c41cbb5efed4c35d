#!/usr/bin/env python3
"""Writes the armoury: the melee weapons 3..19 and the ten bows (sprites, swing animations,
weapon templates, pickups, shop goods, string table names, the HUD's id tables) and the
per-level tuning (enemy wrappers with their health, damage and drops, and each level
scene's chest, barrel, shop and room-pickup lists and spawn share).

  tools/make_loot.py            rewrite the generated files from the tables below

The tables here are the one place the numbers live; run it again after changing them.
Only the Python standard library is used.
"""

import json
import math
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# ---------------------------------------------------------------- melee weapons ----------
# Shapes are drawn pointing up from the grip (local x across, y along the weapon), then
# turned for each frame. Colour keys are the "arms" palette below.
PALETTE = {
    "k": "#150f1e", "b": "#6a4026", "B": "#40251a", "y": "#ffcc55", "Y": "#c8862a",
    "w": "#fff6e8", "h": "#c7ccd8", "g": "#8a8ea0", "G": "#5c6178", "r": "#c33c3c",
    "R": "#ff7a3a", "o": "#ffd27a", "c": "#7fd6ff", "C": "#3a86c8", "i": "#d8f4ff",
    "p": "#b07cff", "P": "#6a3fb8", "t": "#3f8a5a", "T": "#8fd46a", "s": "#e8e0c8",
    "m": "#9a3060",
}


def line(shape, x, y0, y1, c):
    for y in range(y0, y1 + 1):
        shape[(x, y)] = c


def grip(shape, length, wood="b", dark="B"):
    for y in range(-3, length - 3):
        shape[(0, y)] = wood if y % 2 else dark
    shape[(0, -4)] = "Y"


def guard(shape, y, half, c="y", shade="Y"):
    for x in range(-half, half + 1):
        shape[(x, y)] = c if x <= 0 else shade


def blade(shape, y0, length, half, light="w", mid="h", dark="g", curve=0.0):
    for i in range(length):
        y = y0 + i
        taper = half if i < length - 2 else (0 if i == length - 1 else max(0, half - 1))
        off = int(round(curve * (i / max(1, length)) ** 2 * length))
        for x in range(-taper, taper + 1):
            shape[(x + off, y)] = light if x < 0 else (mid if x == 0 else dark)


def shaft(shape, y0, y1, c="b", dark="B"):
    for y in range(y0, y1 + 1):
        shape[(0, y)] = c if y % 3 else dark


def make_shape(kind, **kw):
    s = {}
    if kind == "sword":
        grip(s, kw.get("grip", 4), kw.get("wood", "b"), "B")
        guard(s, 1, kw.get("guard", 2), kw.get("gc", "y"), kw.get("gs", "Y"))
        blade(s, 2, kw["len"], kw.get("half", 1), *kw.get("cols", ("w", "h", "g")), curve=kw.get("curve", 0.0))
        if kw.get("gem"):
            s[(0, 1)] = kw["gem"]
    elif kind == "club":
        grip(s, 4)
        for i in range(kw["len"]):
            half = 0 if i < 3 else (1 if i < kw["len"] - 2 else 2)
            for x in range(-half, half + 1):
                s[(x, 1 + i)] = "b" if x <= 0 else "B"
        for y in (6, 9):
            s[(2, y)] = "g"
            s[(-2, y)] = "g"
    elif kind == "mace":
        shaft(s, -4, kw["len"] - 3, "G", "g")
        cy = kw["len"]
        for x in range(-2, 3):
            for y in range(cy - 2, cy + 3):
                if x * x + (y - cy) * (y - cy) <= 5:
                    s[(x, y)] = "h" if x + (y - cy) < 0 else "g"
        for dx, dy in ((0, 3), (3, 0), (-3, 0), (2, 2), (-2, 2)):
            s[(dx, cy + dy)] = kw.get("spike", "w")
    elif kind == "axe":
        shaft(s, -4, kw["len"])
        top = kw["len"]
        for i in range(kw.get("head", 5)):
            y = top - i
            width = kw.get("width", 4) - abs(i - kw.get("head", 5) // 2) // 2
            for x in range(1, width + 1):
                s[(x, y)] = kw.get("edge", "w") if x == width else kw.get("face", "h")
        if kw.get("double"):
            for i in range(kw.get("head", 5)):
                y = top - i
                width = kw.get("width", 4) - abs(i - kw.get("head", 5) // 2) // 2
                for x in range(1, width + 1):
                    s[(-x, y)] = kw.get("edge", "w") if x == width else kw.get("face", "h")
    elif kind == "hammer":
        shaft(s, -4, kw["len"])
        top = kw["len"]
        for x in range(-kw.get("width", 3), kw.get("width", 3) + 1):
            for y in range(top - 2, top + 2):
                s[(x, y)] = kw.get("face", "g") if y < top else kw.get("edge", "h")
        s[(0, top + 2)] = kw.get("edge", "h")
    elif kind == "spear":
        shaft(s, -4, kw["len"], kw.get("wood", "b"), kw.get("dark", "B"))
        tip = kw["len"] + 1
        for i in range(kw.get("tip", 4)):
            half = 1 if i < kw.get("tip", 4) - 1 else 0
            for x in range(-half, half + 1):
                s[(x, tip + i)] = kw.get("cols", ("w", "h", "g"))[min(2, x + 1)]
        if kw.get("tassel"):
            s[(1, tip - 1)] = kw["tassel"]
            s[(2, tip - 2)] = kw["tassel"]
    elif kind == "trident":
        shaft(s, -4, kw["len"], "G", "g")
        top = kw["len"]
        for x in range(-2, 3):
            s[(x, top)] = "y"
        for x in (-2, 0, 2):
            line(s, x, top + 1, top + (4 if x == 0 else 3), "h")
            s[(x, top + (5 if x == 0 else 4))] = "w"
    elif kind == "halberd":
        shaft(s, -4, kw["len"])
        top = kw["len"]
        for i in range(3):
            s[(0, top + 1 + i)] = "w"
        for i in range(4):
            for x in range(1, 4 - i // 2):
                s[(x, top - i)] = "h" if x < 3 - i // 2 else "w"
        s[(-1, top - 1)] = "g"
        s[(-2, top - 2)] = "g"
    return s


# id, file stem, sprite stem, en, zh, damage, hitBoxTime, swing sound, thrust, shape
MELEE = [
    (3, "dagger", "Dagger", "匕首", 2, 0.15, "swing_sword", 3, ("sword", dict(len=5, guard=1))),
    (4, "club", "Oak Club", "橡木棒", 3, 0.3, "swing_axe", 7, ("club", dict(len=9))),
    (5, "short_sword", "Short Sword", "短剑", 3, 0.2, "swing_sword", 4, ("sword", dict(len=8, gc="g", gs="G"))),
    (6, "rapier", "Rapier", "细剑", 3, 0.2, "swing_spear", 3, ("sword", dict(len=12, half=0, guard=2, gem="r"))),
    (7, "mace", "Spiked Mace", "钉锤", 4, 0.3, "swing_axe", 7, ("mace", dict(len=9))),
    (8, "battle_axe", "Double Axe", "双刃斧", 5, 0.35, "swing_axe", 8, ("axe", dict(len=10, double=True, width=4))),
    (9, "scimitar", "Scimitar", "弯刀", 4, 0.25, "swing_sword", 5, ("sword", dict(len=10, curve=0.5, gc="Y", gs="b"))),
    (10, "broadsword", "Broadsword", "阔剑", 5, 0.3, "swing_sword", 6, ("sword", dict(len=11, half=2, guard=3))),
    (11, "war_hammer", "War Hammer", "战锤", 6, 0.4, "swing_axe", 10, ("hammer", dict(len=10, width=3))),
    (12, "halberd", "Halberd", "长戟", 5, 0.3, "swing_spear", 6, ("halberd", dict(len=11))),
    (13, "katana", "Katana", "太刀", 6, 0.25, "swing_sword", 5, ("sword", dict(len=13, half=1, curve=0.25, guard=1, gc="k", gs="k", wood="m"))),
    (14, "trident", "Trident", "三叉戟", 6, 0.3, "swing_spear", 6, ("trident", dict(len=10))),
    (15, "flame_sword", "Flame Sword", "炎之剑", 7, 0.3, "swing_sword", 6, ("sword", dict(len=12, half=1, cols=("o", "R", "r"), gc="r", gs="m", gem="y"))),
    (16, "frost_blade", "Frost Blade", "霜刃", 7, 0.3, "swing_sword", 6, ("sword", dict(len=12, half=1, cols=("i", "c", "C"), gc="C", gs="C", gem="i"))),
    (17, "great_sword", "Great Sword", "巨剑", 8, 0.4, "swing_axe", 9, ("sword", dict(len=13, half=2, guard=4, grip=5))),
    (18, "crystal_spear", "Crystal Spear", "水晶矛", 8, 0.3, "swing_spear", 6, ("spear", dict(len=11, tip=5, wood="P", dark="p", cols=("i", "p", "P"), tassel="c"))),
    (19, "rune_blade", "Rune Blade", "符文之刃", 9, 0.3, "swing_sword", 7, ("sword", dict(len=13, half=1, cols=("T", "t", "P"), gc="p", gs="P", gem="T"))),
]
# The three first weapons stay as they are; their damage is listed for the per-level tiers.
OLD_MELEE = {0: ("00_sword", "sword", 3), 1: ("01_axe", "axe", 5), 2: ("02_spear", "spear", 2)}

# Frame angles in degrees clockwise from straight up: held, then the four swing frames.
ANGLES = {"held": 30, "swing": [-25, 35, 90, 135]}
GRID = 33
PIVOT = 16


def render(shape, angle, size=GRID, pivot=PIVOT):
    a = math.radians(angle)
    ca, sa = math.cos(a), math.sin(a)
    grid = [["." for _ in range(size)] for _ in range(size)]
    for py in range(size):
        for px in range(size):
            dx, dy = px - pivot, pivot - py  # screen to math (y up)
            # Inverse of a clockwise turn.
            lx = dx * ca - dy * sa
            ly = dx * sa + dy * ca
            c = shape.get((int(round(lx)), int(round(ly))))
            if c:
                grid[py][px] = c
    outline(grid)
    return ["".join(r) for r in grid]


def outline(grid):
    h, w = len(grid), len(grid[0])
    add = []
    for y in range(h):
        for x in range(w):
            if grid[y][x] != ".":
                continue
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                nx, ny = x + dx, y + dy
                if 0 <= nx < w and 0 <= ny < h and grid[ny][nx] not in ".k":
                    add.append((x, y))
                    break
    for x, y in add:
        grid[y][x] = "k"


def crop(rows):
    ys = [i for i, r in enumerate(rows) if r.strip(".")]
    xs = [i for i in range(len(rows[0])) if any(r[i] != "." for r in rows)]
    return [r[min(xs):max(xs) + 1] for r in rows[min(ys):max(ys) + 1]]


# ---------------------------------------------------------------- bows -------------------
BOW_ICON = [
    "....kkk.......",
    "...kbbBk......",
    "..kbk.kk......",
    ".kbk...kW.....",
    ".kbk....kW....",
    "kbk.....kW....",
    "kbk......kWk..",
    "kyk..kkkkkkkkk",
    "kbk......kWk..",
    "kbk.....kW....",
    ".kbk....kW....",
    ".kbk...kW.....",
    "..kbk.kk......",
    "...kbbBk......",
    "....kkk.......",
]
# n (1..10), en, zh, wood, dark, grip, string, tip colour
BOWS = [
    (1, "Short Bow", "短弓", "b", "B", "y", "s", None),
    (2, "Hunting Bow", "猎弓", "b", "B", "t", "s", None),
    (3, "Recurve Bow", "反曲弓", "Y", "b", "r", "s", "g"),
    (4, "Longbow", "长弓", "B", "k", "y", "w", "g"),
    (5, "Bone Bow", "骨弓", "s", "g", "m", "w", "w"),
    (6, "Thorn Bow", "荆棘弓", "t", "B", "T", "s", "T"),
    (7, "Storm Bow", "风暴弓", "G", "k", "c", "i", "y"),
    (8, "Frost Bow", "寒霜弓", "C", "G", "i", "i", "c"),
    (9, "Dragon Bow", "龙弓", "r", "m", "o", "o", "R"),
    (10, "Star Bow", "星辰弓", "P", "k", "y", "y", "T"),
]


def bow_icon(wood, dark, grip_c, string, tip):
    rows = [list(r) for r in BOW_ICON]
    for r in rows:
        for i, c in enumerate(r):
            r[i] = {"b": wood, "B": dark, "y": grip_c, "W": string}.get(c, c)
    if tip:
        rows[0][4] = tip
        rows[14][4] = tip
    return ["".join(r) for r in rows]


def arrow_damage(n):
    d = json.load(open(os.path.join(ROOT, "templates/projectiles/arrow%02d.json" % n)))
    for c in d["components"]:
        if c["type"] == "Arrow":
            return c["damage"]
    raise SystemExit("arrow%02d has no Arrow" % n)


# ---------------------------------------------------------------- per level --------------
# Level 1..8 = scenes 2..9.
HEALTH = [0.6, 0.8, 1.0, 1.2, 1.4, 1.6, 1.9, 2.2]  # times the enemy's own health
DAMAGE = [-1, -1, 0, 0, 1, 1, 2, 2]                # added to its own damage, at least 1
SHARE = [0.55, 0.65, 0.75, 0.8, 0.85, 0.9, 0.95, 1.0]  # spawn points filled
HP_BOTTLES = [1, 1, 1, 2, 2, 3, 3, 4]              # health bottles among an enemy's drops

ENEMIES = [  # file, component path, component type, ground?
    ("snake", "Snake", "EnemySnake", True),
    ("worm", "Worm", "EnemyWorm", True),
    ("treasure_box", ".", "EnemyTreasureBox", True),
    ("skeleton", "Skeleton", "EnemySkeleton", True),
    ("bat", "Bat", "EnemyBat", False),
    ("ghost", ".", "EnemyGhost", False),
    ("horned_ghost", "HornedGhost", "HornedGhost", False),
]

# Melee tiers by id, bows by number; each level offers its own.
MELEE_BY_LEVEL = [
    [0, 2, 3, 4, 5, 6],
    [0, 1, 4, 5, 6, 7, 9],
    [1, 7, 8, 9, 10, 12],
    [8, 10, 11, 12, 13, 14],
    [11, 13, 14, 15, 16],
    [14, 15, 16, 17, 18],
    [16, 17, 18, 19],
    [17, 18, 19],
]
BOWS_BY_LEVEL = [[], [1, 2, 3], [2, 3, 4], [3, 4, 5, 6], [4, 5, 6, 7], [5, 6, 7, 8], [7, 8, 9], [8, 9, 10]]
ITEMS = ["boomerang", "fire_ball", "mine_bomb", "sickle", "crossbow"]


def price_of_melee(damage):
    return 10 + damage * 6


def price_of_bow(n):
    return 14 + n * 8


def dump(path, obj, compact=False):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        if compact:
            f.write(obj)
        else:
            json.dump(obj, f, ensure_ascii=False, indent=2)
            f.write("\n")


def body_child(w=0.6, h=1.0):
    return {"name": "Body", "layer": "Debris",
            "components": [{"type": "BoxCollider", "size": [w, h], "friction": 0.8}]}


def pickup(name, sprite, comp, size=(1.0, 1.0)):
    return {"name": name, "layer": "Item", "components": [
        {"type": "Rigidbody", "bodyType": "dynamic", "gravityScale": 2, "mass": 0.5, "freezeRotation": True},
        {"type": "BoxCollider", "size": list(size), "isTrigger": True},
        {"type": "SpriteRenderer", "sprite": sprite, "sortOrder": 6},
        comp], "children": [body_child()]}


def shop_of(comp, price):
    c = dict(comp)
    out = {"type": c.pop("type"), "isShopItem": True, "price": price, "noMoneyTips": "templates/tips/no_money.json"}
    out.update(c)
    return out


def main():
    sprites = {}
    strings_en, strings_zh = {}, {}
    # Melee.
    for wid, stem, en, zh, dmg, hit, sound, thrust, (kind, kw) in MELEE:
        shape = make_shape(kind, **kw)
        sprites["%s_idle" % stem] = {"pivot": [PIVOT, PIVOT], "rows": render(shape, ANGLES["held"])}
        for i, a in enumerate(ANGLES["swing"]):
            sprites["%s_swing_%d" % (stem, i)] = {"pivot": [PIVOT, PIVOT], "rows": render(shape, a)}
        sprites["%s_icon" % stem] = {"rows": crop(render(shape, 45))}
        reach = max(y for _, y in shape) / 16.0
        dump("animations/weapon_%s.json" % stem, {
            "bools": [], "triggers": ["Attack"],
            "clips": {"held": {"sprites": ["arms/%s_idle" % stem], "fps": 1, "loop": True, "events": []},
                      "swing": {"sprites": ["arms/%s_swing_%d" % (stem, i) for i in range(4)],
                                "fps": 16, "loop": False, "events": []}},
            "states": {"Idle": "held", "Attack": "swing"}, "entry": "Idle",
            "transitions": [{"from": "Idle", "to": "Attack", "trigger": "Attack"},
                            {"from": "Attack", "to": "Idle", "exitTime": 1.0}]})
        x1 = round(0.3 + reach, 2)
        dump("templates/weapons/%02d_%s.json" % (wid, stem), {
            "name": en.replace(" ", ""), "tag": "Weapon", "layer": "Player", "components": [
                {"type": "SpriteRenderer", "sprite": "arms/%s_idle" % stem, "sortOrder": 12},
                {"type": "Animator", "controller": "animations/weapon_%s.json" % stem},
                {"type": "PolygonCollider", "isTrigger": True,
                 "points": [-0.1, -0.55, x1, -0.55, x1, round(0.3 + reach * 0.6, 2), -0.1, round(0.3 + reach * 0.6, 2)]},
                {"type": "WeaponAttack", "swingSound": sound, "hitBoxTime": hit, "damage": dmg},
                {"type": "KnockBack", "thrust": thrust, "knockTime": 0.15}]})
        key = "item.%s" % stem
        strings_en[key], strings_zh[key] = en, zh
        comp = {"type": "SwordObj", "weaponID": wid, "weaponAttack": "templates/weapons/%02d_%s.json" % (wid, stem),
                "propName": en.replace(" ", ""), "weaponName": zh, "nameKey": key, "weaponDamage": dmg}
        dump("templates/pickups/melee/%02d_%s.json" % (wid, stem), pickup("%sPickup" % en.replace(" ", ""), "arms/%s_icon" % stem, comp))
        dump("templates/shop/melee/%02d_%s.json" % (wid, stem),
             pickup("%sPickup" % en.replace(" ", ""), "arms/%s_icon" % stem, shop_of(comp, price_of_melee(dmg))))
    # Bows.
    for n, en, zh, wood, dark, grip_c, string, tip in BOWS:
        sprites["bow%02d_icon" % n] = {"rows": bow_icon(wood, dark, grip_c, string, tip)}
        key = "item.hunting_bow" if n == 2 else "item.bow%02d" % n  # the hunting bow kept its old key
        strings_en[key], strings_zh[key] = en, zh
        comp = {"type": "BowObj", "bowID": 19 + n, "propName": "Bow", "weaponName": "Bow%d" % n, "weaponNameCN": zh,
                "nameKey": key, "weaponDamage": arrow_damage(n), "arrowNumbers": [1, 1, 2] if n < 4 else ([1, 2, 2, 3] if n < 8 else [2, 3])}
        dump("templates/pickups/bows/bow%02d.json" % n, pickup("BowPickup", "arms/bow%02d_icon" % n, comp))
        dump("templates/shop/bows/bow%02d.json" % n, pickup("BowPickup", "arms/bow%02d_icon" % n, shop_of(comp, price_of_bow(n))))
    # The sprite sheet, one sprite a line so it stays readable.
    out = ['{\n "palette": ' + json.dumps(PALETTE) + ',\n "sprites": {']
    items = []
    for name, sp in sprites.items():
        head = '  "%s": {' % name + ('"pivot": %s, ' % json.dumps(sp["pivot"]) if "pivot" in sp else "")
        items.append(head + '"rows": [\n' + ",\n".join('   "%s"' % r for r in sp["rows"]) + "]}")
    out.append(",\n".join(items))
    out.append(" }\n}\n")
    dump("sprites/arms.json", "\n".join(out), compact=True)

    # String tables: append our keys, keep everything else as it is.
    for lang, table in (("en", strings_en), ("zh", strings_zh)):
        path = os.path.join(ROOT, "text/%s.json" % lang)
        data = json.load(open(path, encoding="utf-8"))
        for k, v in table.items():
            data[k] = v
        with open(path, "w", encoding="utf-8") as f:
            f.write("{\n" + ",\n".join(" %s: %s" % (json.dumps(k), json.dumps(v, ensure_ascii=False)) for k, v in data.items()) + "\n}\n")

    # The HUD's weapon id tables.
    hud_path = os.path.join(ROOT, "templates/ui/hud.json")
    hud = open(hud_path, encoding="utf-8").read()
    icons = ["weapons/%s_icon" % OLD_MELEE[i][1] for i in range(3)] + ["arms/%s_icon" % m[1] for m in MELEE] + \
            ["arms/bow%02d_icon" % b[0] for b in BOWS]
    temps = ["templates/weapons/%s.json" % OLD_MELEE[i][0] for i in range(3)] + \
            ["templates/weapons/%02d_%s.json" % (m[0], m[1]) for m in MELEE]
    hud = re.sub(r'"weaponImages": \[[^\]]*\]', '"weaponImages": ' + json.dumps(icons), hud)
    hud = re.sub(r'"weaponTemplates": \[[^\]]*\]', '"weaponTemplates": ' + json.dumps(temps), hud)
    open(hud_path, "w", encoding="utf-8").write(hud)

    # Enemies of each level.
    for level in range(1, 9):
        for stem, path, ctype, _ in ENEMIES:
            base = json.load(open(os.path.join(ROOT, "templates/enemies/%s.json" % stem)))
            comp = find_comp(base, path, ctype)
            key = ("%s:%s" % (path, ctype)) if path != "." else ctype
            over = {"health": max(1, int(round(comp["health"] * HEALTH[level - 1]))),
                    "damage": max(1, comp["damage"] + DAMAGE[level - 1]),
                    "itemDrop": ["templates/loot/coin.json", "templates/loot/coin.json", "templates/loot/key.json",
                                 "templates/loot/bomb.json", "templates/loot/bottle_mp.json"] +
                                ["templates/loot/bottle_hp.json"] * HP_BOTTLES[level - 1]}
            fields = {key: over}
            if stem == "skeleton":
                sk = find_comp(base, "Skeleton", "SkeletonAttack")
                fields["Skeleton:SkeletonAttack"] = {"damage": max(1, sk["damage"] + DAMAGE[level - 1])}
            dump("templates/enemies/level%d/%s.json" % (level, stem),
                 {"template": "templates/enemies/%s.json" % stem, "fields": fields})

    # Each level scene's lists.
    for level in range(1, 9):
        melee = MELEE_BY_LEVEL[level - 1]
        bows = BOWS_BY_LEVEL[level - 1]
        def melee_path(i, folder):
            if i in OLD_MELEE:
                return "templates/%s/%s.json" % ("pickups" if folder == "pickups" else "shop", OLD_MELEE[i][1])
            m = next(m for m in MELEE if m[0] == i)
            return "templates/%s/melee/%02d_%s.json" % (folder, i, m[1])
        shields = ["templates/shop/shield_wood.json", "templates/shop/shield_iron.json"] + \
                  (["templates/shop/shield_gold.json"] if level >= 3 else [])
        shop = [melee_path(i, "shop") for i in melee] + ["templates/shop/bows/bow%02d.json" % n for n in bows] + shields
        found = [melee_path(i, "pickups") for i in melee] + ["templates/pickups/bows/bow%02d.json" % n for n in bows]
        items = ["templates/pickups/%s.json" % i for i in ITEMS]
        hp = ["templates/loot/bottle_hp.json"] * HP_BOTTLES[level - 1]
        chest = found + items + ["templates/pickups/shield_%s.json" % ("wood" if level <= 2 else "iron" if level <= 4 else "gold"),
                                 "templates/loot/coin.json", "templates/loot/coin.json", "templates/loot/key.json",
                                 "templates/pickups/mystery_item.json", "templates/pickups/slime_princess.json"] + hp
        barrel = ["templates/loot/coin.json"] * 3 + ["templates/loot/key.json", "templates/loot/bomb.json",
                                                      "templates/loot/bottle_mp.json", "templates/pickups/mystery_item.json"] + \
                 hp + items[:3]
        room = found + items
        ground = ["templates/enemies/level%d/%s.json" % (level, e[0]) for e in ENEMIES if e[3]]
        air = ["templates/enemies/level%d/%s.json" % (level, e[0]) for e in ENEMIES if not e[3]]
        set_scene_lists(level + 1, {"EnemyInGround": ground, "EnemyInAir": air, "ChestRewards": chest,
                                    "BarrelDrops": barrel, "ShopGoods": shop, "RoomPickups": room,
                                    "SpawnShare": SHARE[level - 1]})


def find_comp(obj, path, ctype):
    node = obj
    if path != ".":
        for part in path.split("/"):
            node = next(c for c in node["children"] if c["name"] == part)
    return next(c for c in node["components"] if c["type"] == ctype)


SCENE_KEYS = ["EnemyInGround", "EnemyInAir", "ChestRewards", "BarrelDrops", "ShopGoods", "RoomPickups", "SpawnShare"]


def set_scene_lists(build_index, lists):
    folder = os.path.join(ROOT, "scenes")
    name = next(f for f in os.listdir(folder) if f.startswith("%02d_" % build_index))
    path = os.path.join(folder, name)
    text = open(path, encoding="utf-8").read()
    # One line of ours inside the generator's overrides, rewritten on every run.
    text = re.sub(r'\n {10}"EnemyInGround": .*?"SpawnShare": [0-9.]+,?', "", text, flags=re.S)
    line = "\n          " + ", ".join("%s: %s" % (json.dumps(k), json.dumps(lists[k])) for k in SCENE_KEYS) + ","
    marker = '"LevelGenerator": {'
    at = text.index(marker, text.index('"templates/level_generator.json"')) + len(marker)
    text = text[:at] + line + text[at:]
    open(path, "w", encoding="utf-8").write(text)


if __name__ == "__main__":
    main()
