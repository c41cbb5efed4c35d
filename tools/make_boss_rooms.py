#!/usr/bin/env python3
"""Writes the per-level boss content: for each level before the last, the arenas it may
draw (thin wrappers over the base arenas in rooms/arena/, tuned for that level) and the
fifteen boss rooms whose boss door names them; each level scene then lists its own boss
rooms. Run it after changing the table below; the files it writes are content like any
other and are checked by `gridkeep --check-content`.

    tools/make_boss_rooms.py [content-folder]
"""
import json
import os
import re
import sys

# Level (1 = scene 2) -> the arenas its boss door draws from, uniformly.
ARENAS_BY_LEVEL = {
    1: ["stone_hall"],
    2: ["spike_pit"],
    3: ["golem_pit"],
    4: ["stone_hall", "spike_pit"],
    5: ["spike_pit", "golem_pit"],
    6: ["stone_hall", "golem_pit"],
    7: ["stone_hall", "spike_pit", "golem_pit"],
}

# The climb: more health and quicker attacks level by level.
def tuning(arena, level):
    i = level - 1
    if arena == "stone_hall":  # the Dark Wizard: health, seconds between shots
        return {"DarkWizard:EnemyDarkWizard": {"health": 30 + 8 * i},
                "DarkWizard:BossController": {"coldTime": round(2.4 - 0.18 * i, 2)}}
    if arena == "spike_pit":  # the Bat King: health, flying speed
        return {"BatBossHolder/BatBoss:EnemyBatBoss": {"health": 26 + 8 * i, "speed": round(3.0 + 0.4 * i, 2)}}
    if arena == "golem_pit":  # the Stone Golem: health (blades only), seconds between slams
        return {"StoneGolem:BossHealth": {"health": 24 + 5 * i},
                "StoneGolem:GolemSlam": {"interval": round(3.2 - 0.2 * i, 2)}}
    raise ValueError(arena)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=2, ensure_ascii=False) + "\n"
    old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
    if old != text:
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


def main():
    content = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "content")
    boss_types = sorted(f for f in os.listdir(os.path.join(content, "rooms", "boss")) if re.fullmatch(r"type\d\d\.json", f))
    if len(boss_types) != 15:
        sys.exit("rooms/boss/ must hold type01.json .. type15.json")
    for level, arenas in ARENAS_BY_LEVEL.items():
        arena_dir = os.path.join(content, "rooms", "arena", "level%d" % level)
        boss_dir = os.path.join(content, "rooms", "boss", "level%d" % level)
        for d in (arena_dir, boss_dir):
            if os.path.isdir(d):
                for f in os.listdir(d):
                    if f.endswith(".json"):
                        os.remove(os.path.join(d, f))
        for a in arenas:
            write(os.path.join(arena_dir, a + ".json"),
                  {"template": "rooms/arena/%s.json" % a, "fields": tuning(a, level)})
        for t in boss_types:
            write(os.path.join(boss_dir, t),
                  {"template": "rooms/boss/" + t,
                   "fields": {"DoorEnterBoss:DoorEnterBoss": {"bossRooms": ["rooms/arena/level%d/" % level]}}})
        # The level's scene (build index level + 1) lists its own boss rooms.
        scenes = os.path.join(content, "scenes")
        scene = [f for f in os.listdir(scenes) if f.startswith("%02d_" % (level + 1))]
        if len(scene) != 1:
            sys.exit("no single scene file for build index %d" % (level + 1))
        path = os.path.join(scenes, scene[0])
        text = open(path, encoding="utf-8").read()
        want = '"BossRooms": ["rooms/boss/level%d/"]' % level
        if want not in text:
            text, n = re.subn(r'"BossRooms": \[[^\]]*\]', want, text)
            if n == 0:
                text, n = re.subn(r'("LevelGenerator": \{)', r'\1\n          ' + want.replace("\\", "\\\\") + ',', text, count=1)
            if n != 1:
                sys.exit(path + ": no LevelGenerator fields to put the boss rooms into")
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)


if __name__ == "__main__":
    main()
