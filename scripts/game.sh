#!/usr/bin/env bash
# Builds the game and runs it: in a window when there is a display, headless
# otherwise. Without a display and without arguments it plays the car
# transport campaign from launch, prints a line per level and the summary,
# and ends; its whole console goes to a log file beside the build.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${BUILD_DIR:-$root/build}"
# GAME_SKIP_SETUP=1 runs the build as it stands (the tests do).
[[ "${GAME_SKIP_SETUP:-}" == 1 ]] || "$root/scripts/setup.sh"
cd "$root"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$build/app/game" "$@"
fi

if (( $# )); then
  args=("$@")
  [[ " ${args[*]} " == *" --headless "* ]] || args=(--headless "${args[@]}")
  echo "game.sh: no display, running headless: ${args[*]}" >&2
  exec "$build/app/game" "${args[@]}"
fi

cat >&2 <<'TEXT'
game.sh: no display, so the game runs headless. It now plays the car
transport campaign from launch (start-up, menus, the 20 levels) and ends with
its summary. Other things to try:
  ./scripts/game.sh --campaign BikeT_Mode_ --data-dir "$(mktemp -d)"   (a mode's 20 levels)
  ./scripts/game.sh --script assets/scripts/from_launch_car_transport.txt --seconds 900
  ./scripts/game.sh --help                                             (every option)
With a display (or xvfb-run) the same command opens the game's window.
TEXT
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
log="$build/game-headless.log"
status=0
"$build/app/game" --headless --campaign CarT_Mode_ --from-launch --data-dir "$data" > "$log" || status=$?
grep -E '^(level|campaign) ' "$log" || true
echo "game.sh: the whole console is in $log" >&2
exit "$status"
