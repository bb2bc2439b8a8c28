#!/usr/bin/env bash
# The consent form headless: with consent required the start-up screen stands
# still (no menu after a minute); agreeing through the play script lets it go
# on to the main menu.
set -euo pipefail
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
echo "20 consent agree" > "$dir/agree.txt"
waiting=$("$game" --headless --data-dir "$dir/a" --seconds 60 --set sdk.consent.status=required)
agreed=$("$game" --headless --data-dir "$dir/b" --seconds 60 --set sdk.consent.status=required --script "$dir/agree.txt")
if grep -q ' current:0$' <<<"$waiting"; then echo "the menu came without consent"; exit 1; fi
grep -q ' EndConsentObt$' <<<"$agreed" || { echo "the consent wait did not end"; exit 1; }
grep -q ' current:0$' <<<"$agreed" || { echo "no main menu after agreeing"; exit 1; }
echo "menu after agreeing at 20 s: $(grep ' current:0$' <<<"$agreed" | cut -d' ' -f1) s"
