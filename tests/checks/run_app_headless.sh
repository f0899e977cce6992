#!/usr/bin/env bash
# `make run` without a display: the start script must say that the window is on
# an unseen virtual display, and still hand the program its arguments.
set -euo pipefail
script="$1"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
cat > "$work/program" <<'PROG'
#!/usr/bin/env bash
echo "display=${DISPLAY:-none} args=$*"
PROG
chmod +x "$work/program"
env -u DISPLAY -u WAYLAND_DISPLAY "$script" "$work/program" one two >"$work/out" 2>"$work/err"
grep -q "virtual display (:" "$work/err" || { echo "no line about the virtual display:"; cat "$work/err"; exit 1; }
grep -q "import -window root" "$work/err" || { echo "no way to see the window:"; cat "$work/err"; exit 1; }
grep -q "^display=:[0-9]* args=one two$" "$work/out" || { echo "program not started on the virtual display:"; cat "$work/out"; exit 1; }
echo "ok"
