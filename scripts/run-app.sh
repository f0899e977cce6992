#!/usr/bin/env bash
# Starts the built program; on a machine without a display it opens the window
# on a virtual one so `make run` still works (headless CI, containers), and says
# so: nothing shows that display, so a silent start looks like a hang.
set -euo pipefail
program="$1"; shift
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    echo "run: no display found, so the window is on a virtual display ($DISPLAY) that nothing shows;" \
         "run from a desktop session to see it, or take a screenshot:" \
         "DISPLAY=$DISPLAY XAUTHORITY=$XAUTHORITY import -window root tilora.png" >&2
    exec "$0" "$@"' "$program" "$@"
fi
exec "$program" "$@"
