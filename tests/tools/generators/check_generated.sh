#!/bin/sh
# Runs the content generators on a copy of the shipped tools, assets and docs
# and names every shipped file that differs from what they write: a level,
# model, sound, generated scene or house-ad picture edited by hand (or a
# generator changed without running it) would otherwise drift away from its
# source.
#
#   check_generated.sh PYTHON SOURCE_DIR [HOUSE_ART]
set -eu
python=$1
source=$2
house_art=${3:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$source/tools" "$source/assets" "$source/docs" "$work/"
for generator in models/make_models.py sounds/make_sounds.py levels/make_levels.py \
                 parking_levels/make_parking_levels.py parking_levels/make_parking_scene.py \
                 main_menu/make_main_menu_scene.py; do
  if ! "$python" "$work/tools/$generator" > "$work/out.txt" 2>&1; then
    echo "tools/$generator failed:"; cat "$work/out.txt"; exit 1
  fi
done
if [ -n "$house_art" ]; then
  rm -rf "$work/assets/StreamingAssets/houseads"
  if ! "$house_art" "$work/assets/fonts" "$work/assets/StreamingAssets/houseads" > "$work/out.txt" 2>&1; then
    echo "house_art failed:"; cat "$work/out.txt"; exit 1
  fi
fi
if ! diff -rq "$source/assets" "$work/assets" || ! diff -rq "$source/docs" "$work/docs"; then
  echo "the files above differ from what their generators write; run the generators in tools/ and commit what they write"
  exit 1
fi
