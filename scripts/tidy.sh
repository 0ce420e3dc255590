#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy, engine/.clang-tidy) over the project's own sources, using the
# compile database of a clang build (default: build-clang/, configured by scripts/build.sh with
# clang when missing). Fails on any finding. Usage: bash scripts/tidy.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$root/build-clang}"
if [ ! -f "$dir/compile_commands.json" ]; then
    CC=clang CXX=clang++ bash "$root/scripts/build.sh" "$dir" -DNIBBET_WERROR=ON
fi
log="$dir/clang-tidy.log"
# run-clang-tidy exits non-zero when a check reports (WarningsAsErrors: '*').
if run-clang-tidy -p "$dir" -j "$(nproc)" -quiet "$root/(engine|game|content|apps|tests|bench)/" >"$log" 2>&1; then
    echo "clang-tidy: no findings ($(grep -c '^clang-tidy' "$log") files)"
else
    sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E "^/.*(error|warning): " | sort -u >&2 || true
    echo "clang-tidy: findings above (whole log: $log)" >&2
    exit 1
fi
