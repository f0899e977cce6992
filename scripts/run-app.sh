#!/usr/bin/env bash
# Starts the built program; on a machine without a display it opens the window
# on a virtual one so `make run` still works (headless CI, containers).
set -euo pipefail
program="$1"; shift
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "run: no display found; starting on a virtual display (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$program" "$@"
fi
exec "$program" "$@"
