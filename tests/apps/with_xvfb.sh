#!/usr/bin/env bash
# Runs a window test on the display there is, else on a virtual X server with software GL; without
# either it says so and reports the test as skipped (exit 77), never as passed.
set -euo pipefail
# The GL driver and the X libraries keep allocations to the end of the process on purpose; the
# sanitizer build would report them as our leaks. Every other test still checks for leaks.
if [ -n "${ASAN_OPTIONS:-}" ]; then export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"; fi
if [ -n "${DISPLAY:-}" ] && { ! command -v xdpyinfo >/dev/null 2>&1 || xdpyinfo >/dev/null 2>&1; }; then
    exec "$@"
fi
if command -v xvfb-run >/dev/null 2>&1; then
    export LIBGL_ALWAYS_SOFTWARE=1
    exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"
fi
echo "window tests skipped: no display and no Xvfb (install the xvfb package to run them)"
exit 77
