#!/usr/bin/env bash
# The window layer is a module beside the executable, opened only for a
# window: a headless run needs neither it nor SDL, and a window run without
# it ends with one clear line and status 1.
set -uo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cp "$game" "$dir/game"
if ldd "$game" | grep -qi 'libSDL'; then
  echo "the game executable loads SDL even headless"; exit 1
fi
if ! "$dir/game" --headless --data-dir "$dir/data" --seconds 0.2 > /dev/null; then
  echo "a headless run without the window module failed"; exit 1
fi
err=$(DISPLAY=:9999 "$dir/game" --data-dir "$dir/data" --seconds 0.2 2>&1 >/dev/null)
status=$?
if [[ $status -ne 1 || "$err" != *"cannot open the window layer"* ]]; then
  echo "a window run without the module: status $status, said: $err"; exit 1
fi
