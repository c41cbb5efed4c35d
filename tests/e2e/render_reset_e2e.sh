#!/bin/sh
# End to end: a lost render device and lost render targets in a window run under a virtual
# X server. The script replaces the renderer as a driver restart does (every texture it had
# is gone) and queues the platform's reset events; the picture a few frames later must be
# the one of the same run without them: sprites, UI images and texts all made again. On the
# software renderer (our own picture) and on OpenGL, in the menu and in a level.
#
#   tests/e2e/render_reset_e2e.sh path/to/gridkeep out-dir
set -eu
game=$1
out=$2
mkdir -p "$out"
XDG_CONFIG_HOME="$out/config"
export XDG_CONFIG_HOME
mkdir -p "$XDG_CONFIG_HOME"
cat > "$out/plain.txt" <<'SCRIPT'
1   press   <Keyboard>/d
40  release <Keyboard>/d
SCRIPT
cat "$out/plain.txt" - > "$out/reset.txt" <<'SCRIPT'
50  window  renderDeviceReset
52  window  renderTargetsReset
55  window  renderDeviceReset
SCRIPT
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0"
export ASAN_OPTIONS
fail=0
for driver in software opengl; do
  for scene in 0 2; do
    for run in plain reset; do
      shot="$out/${driver}_scene${scene}_$run.png"
      SDL_RENDER_DRIVER=$driver xvfb-run -a -s "-screen 0 1280x720x24" "$game" --scene $scene --seed 1 --frames 60 \
        --input "$out/$run.txt" --screenshot "$shot" >"$out/${driver}_scene${scene}_$run.log" 2>&1 || {
        echo "FAIL: the $run run ($driver, scene $scene) failed"
        tail -n 20 "$out/${driver}_scene${scene}_$run.log"
        exit 1
      }
    done
    if grep -q "after a render reset" "$out/${driver}_scene${scene}_reset.log"; then
      echo "FAIL: $driver, scene $scene: $(grep "after a render reset" "$out/${driver}_scene${scene}_reset.log")"
      fail=1
    elif cmp -s "$out/${driver}_scene${scene}_plain.png" "$out/${driver}_scene${scene}_reset.png"; then
      echo "$driver, scene $scene: the same picture after the resets"
    else
      echo "FAIL: $driver, scene $scene: the picture after the resets differs (see $out)"
      fail=1
    fi
  done
done
exit $fail
