#!/bin/sh
# End to end: the real window build under a virtual X server, with a scripted input.
# Finds a seed whose start room lets a player who runs right and hops reach the next room
# (headless, fast), then plays that run in a window and checks that the screenshot is not
# blank, that the player moved and that he changed room.
#
#   tests/e2e/window_e2e.sh path/to/gridkeep out-dir
set -eu
game=$1
out=$2
mkdir -p "$out"
# The runs keep their settings here, not in the player's own config folder.
XDG_CONFIG_HOME="$out/config"
export XDG_CONFIG_HOME
mkdir -p "$XDG_CONFIG_HOME"
script="$out/input.txt"
cat > "$script" <<'SCRIPT'
# run right, hopping now and then
1   press   <Keyboard>/d
30  press   <Keyboard>/space
34  release <Keyboard>/space
70  press   <Keyboard>/space
74  release <Keyboard>/space
110 press   <Keyboard>/space
114 release <Keyboard>/space
SCRIPT
frames=150

room() {  # the current room and player x of a state dump, as "row,col x"
  python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); r=d["RoomCurrent"]; print("%d,%d %.3f" % (r["row"], r["column"], d["player"]["position"][0]))' "$1"
}

seed=""
for s in $(seq 1 60); do
  "$game" --headless --scene 2 --seed "$s" --frames 1 --dump-state "$out/start.json" >/dev/null
  "$game" --headless --scene 2 --seed "$s" --frames $frames --input "$script" --dump-state "$out/end.json" >/dev/null
  if [ "$(room "$out/start.json" | cut -d' ' -f1)" != "$(room "$out/end.json" | cut -d' ' -f1)" ]; then
    seed=$s
    break
  fi
done
[ -n "$seed" ] || { echo "FAIL: no seed in 1..60 lets the scripted run leave its start room"; exit 1; }

shot="$out/level_seed$seed.png"
# Under the sanitizers, the X client and GL libraries (libdbus, the Mesa driver) leave a few
# allocations unfreed at exit that are not ours; leaks of our own code are caught by the
# headless runs and the unit tests.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene 2 --seed "$seed" --frames $frames --input "$script" \
  --screenshot "$shot" --dump-state "$out/window.json" >"$out/window.log" 2>&1 || {
  echo "FAIL: the windowed run failed"
  tail -n 20 "$out/window.log"
  exit 1
}
start=$(room "$out/start.json")
end=$(room "$out/window.json")
echo "seed $seed: start room and x $start, after $frames frames in the window $end"
[ "${start%% *}" != "${end%% *}" ] || { echo "FAIL: the player did not change room"; exit 1; }
[ "${start#* }" != "${end#* }" ] || { echo "FAIL: the player did not move"; exit 1; }

python3 - "$shot" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
pos, idat, size = 8, b"", None
while pos < len(data):
    n = struct.unpack(">I", data[pos:pos + 4])[0]
    kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
    assert zlib.crc32(kind + body) == struct.unpack(">I", data[pos + 8 + n:pos + 12 + n])[0], "bad CRC"
    if kind == b"IHDR":
        w, h, depth, color = struct.unpack(">IIBB", body[:10])
        assert depth == 8 and color == 2, "expected 8-bit RGB"
    elif kind == b"IDAT":
        idat += body
    pos += 12 + n
raw = zlib.decompress(idat)
assert len(raw) == (w * 3 + 1) * h, "wrong image data size"
colors, prev = set(), bytearray(w * 3)
for y in range(h):
    f, row = raw[y * (w * 3 + 1)], bytearray(raw[y * (w * 3 + 1) + 1:(y + 1) * (w * 3 + 1)])
    for i in range(len(row)):
        a = row[i - 3] if i >= 3 else 0
        b = prev[i]
        c = prev[i - 3] if i >= 3 else 0
        if f == 1: row[i] = (row[i] + a) & 255
        elif f == 2: row[i] = (row[i] + b) & 255
        elif f == 3: row[i] = (row[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    if y % 16 == 0:
        colors.update(bytes(row[i:i + 3]) for i in range(0, len(row), 3))
    prev = row
assert len(colors) > 8, "the frame is blank"
print("screenshot %s: %d x %d, %d colours sampled" % (sys.argv[1], w, h, len(colors)))
PY
# From the main menu into a level, with the HUD, then the map opened.
cat > "$out/menu_input.txt" <<'SCRIPT'
20  press   <Keyboard>/enter
22  release <Keyboard>/enter
120 press   <Keyboard>/tab
122 release <Keyboard>/tab
SCRIPT
menu_shot="$out/menu_to_map.png"
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --seed 3 --frames 140 \
  --input "$out/menu_input.txt" --screenshot "$menu_shot" --dump-state "$out/menu.json" >"$out/menu.log" 2>&1 || {
  echo "FAIL: the menu run failed"
  tail -n 20 "$out/menu.log"
  exit 1
}
python3 - "$out/menu.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
assert d["scene"]["index"] == 2, "the menu did not start the first level: scene %r" % d["scene"]
names = {o["name"] for o in d["objects"]}
assert "HUD" in names, "no HUD in the level"
assert "打开地图" in d["log"], "the map did not open"
print("menu -> level %s with the HUD; map opened" % d["scene"]["name"])
PY
# Options by the keyboard alone: switch to Chinese and back, the choice stored each time.
cat > "$out/language_input.txt" <<'SCRIPT'
20  press   <Keyboard>/downArrow
22  release <Keyboard>/downArrow
30  press   <Keyboard>/downArrow
32  release <Keyboard>/downArrow
40  press   <Keyboard>/enter
42  release <Keyboard>/enter
60  press   <Keyboard>/rightArrow
62  release <Keyboard>/rightArrow
70  press   <Keyboard>/enter
72  release <Keyboard>/enter
90  press   <Keyboard>/leftArrow
92  release <Keyboard>/leftArrow
100 press   <Keyboard>/enter
102 release <Keyboard>/enter
SCRIPT
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" xvfb-run -a -s "-screen 0 1280x720x24" "$game" --seed 3 --frames 120 \
  --input "$out/language_input.txt" --screenshot "$out/options_back_in_english.png" --dump-state "$out/language.json" \
  >"$out/language.log" 2>&1 || {
  echo "FAIL: the language run failed"
  tail -n 20 "$out/language.log"
  exit 1
}
python3 - "$out/language.json" "$XDG_CONFIG_HOME/gridkeep/settings.json" <<'PY'
import json, sys
log = json.load(open(sys.argv[1]))["log"]
switches = [l for l in log if l.startswith("language: ")]
assert switches == ["language: zh", "language: en"], "the keys did not switch to Chinese and back: %r" % switches
assert json.load(open(sys.argv[2])).get("language") == 0, "English is not the stored language"
print("options: Chinese and back by the keyboard, English stored")
PY
echo "OK"
