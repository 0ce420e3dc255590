#!/usr/bin/env bash
# The game starts headless, writes its progress entry into the data folder and exits 0; a second
# start reads it back.
set -euo pipefail
game="$1"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
"$game" --headless --frames 30 --data-dir "$dir" 2>"$dir/log1"
grep -q '"Progress"' "$dir/prefs.json" || { echo "no Progress entry in $dir/prefs.json"; cat "$dir/log1"; exit 1; }
grep -q 'tutorialStep' "$dir/prefs.json" || { echo "Progress entry lacks the record"; exit 1; }
"$game" --headless --frames 5 --data-dir "$dir" 2>"$dir/log2"
if grep -q 'could not be read\|moved aside' "$dir/log2"; then echo "second start did not read the first one's file"; cat "$dir/log2"; exit 1; fi
"$game" --frames x >/dev/null 2>&1 && { echo "a bad option was accepted"; exit 1; }
# Without a display the windowed game says so in one line, with the way to run headless.
out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$game" --frames 1 --data-dir "$dir" 2>&1 >/dev/null)" && { echo "a windowed start without a display succeeded"; exit 1; }
last="$(printf '%s\n' "$out" | grep -v '^\[' | tail -n 1)"
case "$last" in *"--headless"*) ;; *) echo "no one-line hint to run headless: $out"; exit 1;; esac
"$game" --size 12x 2>/dev/null && { echo "a bad --size was accepted"; exit 1; }
"$game" --headless --screenshot "$dir/x.png" 2>/dev/null && { echo "--screenshot was accepted without a window"; exit 1; }
echo "headless start: ok"
