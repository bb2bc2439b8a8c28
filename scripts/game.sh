#!/usr/bin/env bash
# Builds the game and runs it: in a window when there is a display, headless otherwise.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
args=("$@")
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  [[ " ${args[*]} " == *" --headless "* ]] || args=(--headless "${args[@]}")
fi
cd "$root"
exec "${BUILD_DIR:-$root/build}/app/game" "${args[@]}"
