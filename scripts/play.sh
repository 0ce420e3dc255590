#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game. Options are passed to the game
# (for example --touch, --headless --frames 600, --data-dir DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/apps/nibbet" "$@"
