#!/usr/bin/env bash
# Configures and builds into build/ (or the folder given as $1, with extra CMake options after it).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="${1:-$root/build}"
shift || true
cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
# One compile job per core, but no more than the free memory holds: a sanitized test file takes
# up to about 1.5 GB, and a job the kernel kills for memory fails the whole build.
jobs="$(nproc)"
avail_kb="$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)"
if [ "${avail_kb:-0}" -gt 0 ]; then
    by_memory=$((avail_kb / 1500000))
    [ "$by_memory" -lt 1 ] && by_memory=1
    [ "$by_memory" -lt "$jobs" ] && jobs="$by_memory"
fi
cmake --build "$dir" -j "$jobs"
