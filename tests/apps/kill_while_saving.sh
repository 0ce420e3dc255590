#!/usr/bin/env bash
# SIGKILL at random moments while prefs.json is being saved: after every kill it is one whole record,
# and the temporary files that killed saves leave are removed once they are old.
# The game saves only twice, within its first half second, so most kills go to prefs_saver, which
# saves through the same store back to back (a kill nearly always lands inside a save); a few go to
# the game itself at random moments of its start.
set -euo pipefail
game="$1"
saver="$2"
dir="$(mktemp -d)"
trap 'rm -rf "$dir"' EXIT
fail() { echo "kill while saving: $*"; exit 1; }

"$saver" --saves 1 "$dir/saver" >/dev/null
mkfifo "$dir/started"
kills=120
for ((i = 1; i <= kills; i++)); do
    "$saver" "$dir/saver" >"$dir/started" 2>>"$dir/saver.log" &
    pid=$!
    read -r -t 20 line <"$dir/started" || fail "the saver did not start (run $i)"
    sleep "$(printf '0.%03d' $((RANDOM % 30)))"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null && fail "the saver stopped before it was killed (run $i): $(cat "$dir/saver.log")"
    "$saver" --check "$dir/saver" || fail "prefs.json is not whole after kill $i"
done
torn="$(find "$dir/saver" -name 'prefs.json.tmp-*' | wc -l)"
[ "$torn" -gt 0 ] || fail "no kill of $kills landed inside a save"
# Once old, what the killed saves left goes at the next start; prefs.json is kept.
find "$dir/saver" -name 'prefs.json.tmp-*' -exec touch -d '1 hour ago' {} +
"$saver" --saves 1 "$dir/saver" >/dev/null
left="$(find "$dir/saver" -name 'prefs.json.tmp-*' | wc -l)"
[ "$left" -eq 0 ] || fail "$left temporary files of killed saves were kept"
"$saver" --check "$dir/saver" || fail "prefs.json is not whole after the clean-up"

"$game" --headless --frames 30 --data-dir "$dir/game" 2>"$dir/game.log"
for ((i = 1; i <= 8; i++)); do
    "$game" --headless --frames 100000 --data-dir "$dir/game" 2>>"$dir/game.log" &
    pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % 400)))"
    kill -KILL "$pid"
    wait "$pid" 2>/dev/null || true
    grep -q '"Progress"' "$dir/game/prefs.json" || fail "the game's prefs.json lost its progress after kill $i"
done
# Each start read what the kill before it left; so does this last one.
"$game" --headless --frames 5 --data-dir "$dir/game" 2>>"$dir/game.log"
if grep -q 'damaged\|could not be read' "$dir/game.log"; then fail "a start found a damaged file: $(grep 'damaged\|could not be read' "$dir/game.log")"; fi
echo "kill while saving: ok ($kills kills of the saver, $torn inside a save; 8 kills of the game)"
