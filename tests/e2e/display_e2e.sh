#!/bin/sh
# End to end: the window's modes and sizes under a virtual X server. At four screen sizes the
# game opens full screen at the nearest resolution row the screen can show; opening Options
# from the main menu with the keyboard and closing it again changes nothing about the window;
# the HUD and the options panel lie inside the picture (rectangles from the state dump). One
# run under a real window manager (openbox) picks the windowed mode in Options, which must
# shrink to fit the desktop with the title bar. The screenshots stay in the out dir.
#
#   tests/e2e/display_e2e.sh path/to/gridkeep out-dir
set -eu
game=$1
out=$2
mkdir -p "$out"
command -v openbox >/dev/null || { echo "FAIL: openbox is not installed (tools/install-deps installs it)"; exit 1; }
XDG_CONFIG_HOME="$out/config"
export XDG_CONFIG_HOME
mkdir -p "$XDG_CONFIG_HOME"
# Under the sanitizers the X client libraries leave allocations that are not ours at exit.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export ASAN_OPTIONS

# Main menu: Down, Down to "Options", Enter; then (back.txt) Escape closes the panel.
cat > "$out/options.txt" <<'SCRIPT'
20  press   <Keyboard>/downArrow
22  release <Keyboard>/downArrow
30  press   <Keyboard>/downArrow
32  release <Keyboard>/downArrow
40  press   <Keyboard>/enter
42  release <Keyboard>/enter
SCRIPT
cp "$out/options.txt" "$out/back.txt"
cat >> "$out/back.txt" <<'SCRIPT'
80  press   <Keyboard>/escape
82  release <Keyboard>/escape
SCRIPT
# In Options: Down four times to "Screen mode" (past Volume, Effects and Resolution), open
# it, Down to "Windowed", Enter.
cp "$out/options.txt" "$out/windowed.txt"
cat >> "$out/windowed.txt" <<'SCRIPT'
60  press   <Keyboard>/downArrow
62  release <Keyboard>/downArrow
70  press   <Keyboard>/downArrow
72  release <Keyboard>/downArrow
80  press   <Keyboard>/downArrow
82  release <Keyboard>/downArrow
86  press   <Keyboard>/downArrow
88  release <Keyboard>/downArrow
94  press   <Keyboard>/enter
96  release <Keyboard>/enter
104 press   <Keyboard>/downArrow
106 release <Keyboard>/downArrow
114 press   <Keyboard>/enter
116 release <Keyboard>/enter
SCRIPT

run() {  # run NAME SCREEN [--wm] ARGS...: one windowed run, its screenshot and state dump
  name=$1
  screen=$2
  shift 2
  wm=""
  if [ "${1:-}" = "--wm" ]; then
    wm=1
    shift
  fi
  if [ -n "$wm" ]; then
    xvfb-run -a -s "-screen 0 ${screen}x24" sh -c 'openbox >/dev/null 2>&1 & sleep 1; exec "$@"' sh \
      "$game" "$@" --screenshot "$out/$name.png" --dump-state "$out/$name.json" >"$out/$name.log" 2>&1
  else
    xvfb-run -a -s "-screen 0 ${screen}x24" \
      "$game" "$@" --screenshot "$out/$name.png" --dump-state "$out/$name.json" >"$out/$name.log" 2>&1
  fi || {
    echo "FAIL: the run $name failed"
    tail -n 20 "$out/$name.log"
    exit 1
  }
}

check() {  # check KIND DUMP [ARGS]: the checks of a state dump, in python
  python3 - "$@" <<'PY'
import json, sys
kind, path = sys.argv[1], sys.argv[2]
d = json.load(open(path))
disp = d["display"]
px, py, pw, ph = disp["picture"]
W, H = disp["width"], disp["height"]
def fail(msg):
    print("FAIL: %s: %s" % (path, msg))
    sys.exit(1)
if not (px >= 0 and py >= 0 and px + pw <= W + 0.5 and py + ph <= H + 0.5):
    fail("the picture %r leaves the %d x %d window" % (disp["picture"], W, H))

def inside(panel):
    """Every shown rectangle under `panel` (an object name) lies on the picture."""
    parents = {o["name"]: o["parent"] for o in d["objects"]}
    def under(o):
        p = o["name"]
        while p is not None:
            if p == panel:
                return True
            p = parents.get(p)
        return False
    n = 0
    for o in d["objects"]:
        if not o["active"] or "rect" not in o or not under(o):
            continue
        x, y, w, h = o["rect"]
        if x < px - 1 or y < py - 1 or x + w > px + pw + 1 or y + h > py + ph + 1:
            fail("%s %r is off the picture %r" % (o["name"], o["rect"], disp["picture"]))
        n += 1
    if n == 0:
        fail("nothing of %s is shown" % panel)
    return n

if kind == "start":  # full screen at the screen's size, at the expected row
    sw, sh, row = map(int, sys.argv[3:6])
    if (W, H, disp["fullScreen"]) != (sw, sh, True):
        fail("the window is %d x %d full screen %r, not the %d x %d screen" % (W, H, disp["fullScreen"], sw, sh))
    if (disp["screenResolution"], disp["isFullScreen"]) != (row, True):
        fail("the settings start at row %r full screen %r, not row %d" % (disp["screenResolution"], disp["isFullScreen"], row))
    changes = [l for l in d["log"] if l.startswith("display: windowed") or l.startswith("display: full screen")]
    if len(changes) != 1:
        fail("the window changed mode after it opened: %r" % changes)
elif kind == "panel":
    print("%s: %d rectangles of %s on the picture %r" % (path, inside(sys.argv[3]), sys.argv[3], disp["picture"]))
elif kind == "same":  # the same window as another dump
    o = json.load(open(sys.argv[3]))["display"]
    if o != disp:
        fail("the window changed: %r, before %r" % (disp, o))
elif kind == "windowed":  # a windowed size that fits the desktop with its frame
    if disp["fullScreen"] or disp["isFullScreen"]:
        fail("not windowed: %r" % disp)
    if not any("does not fit the desktop" in l for l in d["log"]):
        fail("no line about fitting the window: %r" % [l for l in d["log"] if l.startswith("display")])
    if W >= 1280 or W * 9 != H * 16:
        fail("the window is %d x %d" % (W, H))
PY
}

for case in "700x600 5" "1000x700 4" "1280x720 3" "1920x1080 2"; do
  screen=${case% *}
  row=${case#* }
  w=${screen%x*}
  h=${screen#*x}
  run "options_$screen" "$screen" --seed 1 --frames 70 --input "$out/options.txt"
  check start "$out/options_$screen.json" "$w" "$h" "$row"
  check panel "$out/options_$screen.json" OptionMenuPanel
  run "back_$screen" "$screen" --seed 1 --frames 110 --input "$out/back.txt"
  check start "$out/back_$screen.json" "$w" "$h" "$row"
  check same "$out/back_$screen.json" "$out/options_$screen.json"
  check panel "$out/back_$screen.json" MainMenuPanel
  run "hud_$screen" "$screen" --scene 2 --seed 1 --frames 40
  check start "$out/hud_$screen.json" "$w" "$h" "$row"
  check panel "$out/hud_$screen.json" HUD
  echo "$screen: full screen at row $row; Options opened and closed with no change; HUD and panels on the picture"
done

# Under a window manager: full screen, and the windowed mode fitted with the title bar.
run openbox_back 1280x720 --wm --seed 1 --frames 110 --input "$out/back.txt"
check start "$out/openbox_back.json" 1280 720 3
check panel "$out/openbox_back.json" MainMenuPanel
run openbox_windowed 1280x720 --wm --seed 1 --frames 170 --input "$out/windowed.txt"
check windowed "$out/openbox_windowed.json"
check panel "$out/openbox_windowed.json" OptionMenuPanel
run openbox_hud 1280x720 --wm --scene 2 --seed 1 --frames 40
check start "$out/openbox_hud.json" 1280 720 3
check panel "$out/openbox_hud.json" HUD
echo "openbox: full screen at row 3; windowed shrinks to fit with the title bar"
echo "OK"
