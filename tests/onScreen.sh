#!/bin/sh
# onScreen.sh COMMAND...: runs COMMAND on an X server of its own (Xvfb, one 1280 x 800 screen at 24 bits,
# no TCP), ended when COMMAND ends; COMMAND's status is the script's.
#
# Xvfb picks a free display itself and says which (-displayfd): tests started side by side, by ctest -j or by
# another build on the machine, never race for one display number, as xvfb-run -a does when two of them look
# for a free number at the same moment.
dir=$(mktemp -d "${TMPDIR:-/tmp}/tindral-screen.XXXXXX") || exit 1
xvfb=
trap 'if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb"; fi; rm -rf "$dir"' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
trap 'exit 129' HUP
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$dir/display" >"$dir/log" 2>&1 &
xvfb=$!
# Xvfb writes the number once it takes connections; when it fails first, the pipe closes empty.
read -r display <"$dir/display"
if [ -z "$display" ]; then
    echo "onScreen.sh: Xvfb did not start:" >&2
    cat "$dir/log" >&2
    exit 1
fi
DISPLAY=:$display
export DISPLAY
"$@"
