#!/bin/sh
# End to end: the touch layout in the real window under a virtual X server, played with the
# scripts' "touch" lines, which a window run pushes as the platform's own finger events (the
# path a finger on a touch screen takes). At 1280 x 720 and 1920 x 1080: a first touch
# brings the layout up (the virtual X server has no touch screen, so it starts hidden) and
# every part of it lies on the picture; a finger pushes the stick to the right and the
# player walks; a second finger taps attack and breaks a barrel in his way; a tap on jump
# lifts him above where the same run without the tap has him. Every check reads the state
# dumps; the screenshots of the layout (standing at the start, and in the jump) stay in the
# out dir.
#
#   tests/e2e/touch_e2e.sh path/to/gridkeep out-dir
set -eu
game=$1
out=$2
mkdir -p "$out"
XDG_CONFIG_HOME="$out/config"
export XDG_CONFIG_HOME
mkdir -p "$XDG_CONFIG_HOME"
# Under the sanitizers the X client libraries leave allocations that are not ours at exit.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export ASAN_OPTIONS

# The first touch only brings the layout up (above the stick's area, on no button).
cat > "$out/show.txt" <<'SCRIPT'
5   touch down 0.5 0.75 9
7   touch up   0.5 0.75 9
SCRIPT
shown=60  # frames: the layout is up and the camera has settled on the player
frames=175

# script DUMP OUT [jump|walk]: the play script for the window of DUMP (a run of show.txt),
# aimed at the parts where that run laid them out: the stick held right from frame 70 to
# 150 by finger 0, attack tapped every 12 frames by finger 1 meanwhile (not with "walk"),
# then (with "jump") a tap on jump at frame 160.
script() {
  python3 - "$@" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
W, H = d["display"]["width"], d["display"]["height"]
rects = {(o["parent"], o["name"]): o for o in d["objects"] if "rect" in o}
def part(parent, name):
    o = rects.get((parent, name))
    if not o or not o["active"]:
        print("FAIL: %s: the touch layout's %s is not up after the first touch" % (sys.argv[1], name))
        sys.exit(1)
    x, y, w, h = o["rect"]
    return x + w / 2, y + h / 2, w / 2
def at(x, y):
    return "%.5f %.5f" % (x / W, y / H)
sx, sy, sr = part("TouchControls", "Joystick")
ax, ay, _ = part("Buttons", "Attack")
jx, jy, _ = part("Buttons", "Jump")
lines = ["5 touch down 0.5 0.75 9", "7 touch up 0.5 0.75 9"]  # show.txt
lines += ["70 touch down %s 0" % at(sx, sy), "72 touch move %s 0" % at(sx + 0.8 * sr, sy)]
mode = sys.argv[3] if len(sys.argv) > 3 else ""
for f in range(80, 145, 12) if mode != "walk" else []:
    lines += ["%d touch down %s 1" % (f, at(ax, ay)), "%d touch up %s 1" % (f + 2, at(ax, ay))]
lines += ["150 touch up %s 0" % at(sx + 0.8 * sr, sy)]
if mode == "jump":
    lines += ["160 touch down %s 1" % at(jx, jy), "164 touch up %s 1" % at(jx, jy)]
open(sys.argv[2], "w").write("\n".join(lines) + "\n")
PY
}

# check START PLAY STILL [WALK]: the dumps of one seed (the layout up and nothing else; the
# whole play; the play without the jump; the walk alone) show the walk, a barrel broken by
# the attack taps (the walk alone breaks none) and the jump.
check() {
  python3 - "$@" <<'PY'
import json, sys
start, play, still = (json.load(open(p)) for p in sys.argv[1:4])
walk = json.load(open(sys.argv[4])) if len(sys.argv) > 4 else None
def fail(msg):
    print("FAIL: %s: %s" % (sys.argv[2], msg))
    sys.exit(1)
x0, y0 = start["player"]["position"][:2]
x1, y1 = play["player"]["position"][:2]
y2 = still["player"]["position"][1]
if x1 - x0 < 1:
    fail("the stick did not walk the player right: x %.2f, then %.2f" % (x0, x1))
def barrels(d):
    return {(o["name"], tuple(o["position"])) for o in d["objects"] if "WoodenBarrel" in o["components"]}
broken = barrels(start) - barrels(play)
if not broken:
    fail("no barrel broke under the attack taps")
if walk is not None and barrels(start) - barrels(walk):
    fail("a barrel broke without an attack")
if y1 - y2 < 0.5:
    fail("the jump tap did not lift the player: y %.2f with it, %.2f without" % (y1, y2))
names = {o["name"]: o for o in play["objects"]}
if not names.get("Buttons", {}).get("active"):
    fail("the layout went away during the play")
print("walked %.2f right, broke %s, the jump %.2f above the run without it" % (x1 - x0, sorted(broken)[0][0], y1 - y2))
PY
}

# onPicture DUMP: every part of the layout is up and lies on the picture.
onPicture() {
  python3 - "$@" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
px, py, pw, ph = d["display"]["picture"]
n = 0
for o in d["objects"]:
    if o["parent"] not in ("TouchControls", "Buttons") or "rect" not in o or o["name"] == "CenterPos":
        continue
    x, y, w, h = o["rect"]
    if not o["active"]:
        print("FAIL: %s: %s is not shown" % (sys.argv[1], o["name"]))
        sys.exit(1)
    if x < px - 1 or y < py - 1 or x + w > px + pw + 1 or y + h > py + ph + 1:
        print("FAIL: %s: %s %r is off the picture %r" % (sys.argv[1], o["name"], o["rect"], d["display"]["picture"]))
        sys.exit(1)
    n += 1
if n != 9:
    print("FAIL: %s: %d parts of the layout, not the stick and 8 buttons" % (sys.argv[1], n))
    sys.exit(1)
print("%s: the stick and 8 buttons on the picture %r" % (sys.argv[1], d["display"]["picture"]))
PY
}

# A seed whose start lets the headless play pass: a melee weapon, a barrel in the way that
# the walk alone leaves standing.
seed=""
for s in $(seq 1 40); do
  "$game" --headless --scene 2 --seed "$s" --frames $shown --input "$out/show.txt" --dump-state "$out/h_start.json" >/dev/null
  script "$out/h_start.json" "$out/h_play.txt" jump
  script "$out/h_start.json" "$out/h_still.txt"
  script "$out/h_start.json" "$out/h_walk.txt" walk
  "$game" --headless --scene 2 --seed "$s" --frames $frames --input "$out/h_play.txt" --dump-state "$out/h_play.json" >/dev/null
  "$game" --headless --scene 2 --seed "$s" --frames $frames --input "$out/h_still.txt" --dump-state "$out/h_still.json" >/dev/null
  "$game" --headless --scene 2 --seed "$s" --frames $frames --input "$out/h_walk.txt" --dump-state "$out/h_walk.json" >/dev/null
  if check "$out/h_start.json" "$out/h_play.json" "$out/h_still.json" "$out/h_walk.json" >/dev/null; then
    seed=$s
    break
  fi
done
[ -n "$seed" ] || { echo "FAIL: no seed in 1..40 lets the headless touch play walk, break a barrel and jump"; exit 1; }
echo "seed $seed"

run() {  # run NAME SCREEN ARGS...: one windowed run of the first level, its screenshot and dump
  name=$1
  screen=$2
  shift 2
  xvfb-run -a -s "-screen 0 ${screen}x24" "$game" --scene 2 --seed "$seed" "$@" \
    --screenshot "$out/$name.png" --dump-state "$out/$name.json" >"$out/$name.log" 2>&1 || {
    echo "FAIL: the run $name failed"
    tail -n 20 "$out/$name.log"
    exit 1
  }
}

# Before the first touch (frame 5) the layout is not there.
run hidden 1280x720 --frames 4 --input "$out/show.txt"
python3 - "$out/hidden.json" <<'PY'
import json, sys
d = json.load(open(sys.argv[1]))
up = [o["name"] for o in d["objects"] if o["parent"] == "TouchControls" and o["active"]]
if up:
    print("FAIL: %s: the touch layout is up before any touch: %r" % (sys.argv[1], up))
    sys.exit(1)
print("no touch yet: the layout is hidden")
PY
for screen in 1280x720 1920x1080; do
  run "layout_$screen" "$screen" --frames $shown --input "$out/show.txt"
  onPicture "$out/layout_$screen.json"
  script "$out/layout_$screen.json" "$out/play_$screen.txt" jump
  script "$out/layout_$screen.json" "$out/still_$screen.txt"
  run "play_$screen" "$screen" --frames $frames --input "$out/play_$screen.txt"
  run "still_$screen" "$screen" --frames $frames --input "$out/still_$screen.txt"
  printf '%s: ' "$screen"
  check "$out/layout_$screen.json" "$out/play_$screen.json" "$out/still_$screen.json"
done
echo "OK"
