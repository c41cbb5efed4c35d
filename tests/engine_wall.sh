#!/bin/sh
# The engine wall: game code reaches SDL and Box2D only through src/host, and src/host never
# includes a game header. Prints every include that crosses it and fails if there is one.
# Usage: engine_wall.sh SOURCE_DIR
src="${1:?usage: engine_wall.sh SOURCE_DIR}/src"
[ -d "$src/host" ] || { echo "engine_wall: no $src/host" >&2; exit 2; }
status=0
game=$(find "$src" -type f \( -name '*.h' -o -name '*.cpp' \) -not -path "$src/host/*")
if [ -n "$game" ] && grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"](SDL|box2d/)' $game; then
  echo "engine_wall: SDL or Box2D included outside src/host (above)"
  status=1
fi
folders='combat|enemies|game|hud|items|level|menus|player|rooms|run|sound|traps'
if grep -rnE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($folders)/" "$src/host"; then
  echo "engine_wall: a game header included from src/host (above)"
  status=1
fi
exit $status
