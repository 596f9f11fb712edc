#!/bin/sh
# Sets up what is missing, builds, and opens the editor with the example script examples/hello.bwk. With no
# display it runs that script without a window instead.
set -eu
cd "$(dirname "$0")"
tools/setup.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    echo "\$ brindlework examples/hello.bwk"
    exec build/src/app/brindlework examples/hello.bwk
fi
echo "\$ brindlework run examples/hello.bwk"
build/src/app/brindlework run examples/hello.bwk
echo
echo "Run any script the same way: build/src/app/brindlework run SCRIPT.bwk (see --help)."
echo "No display here: on a desktop, build/src/app/brindlework [SCRIPT.bwk ...] opens the editor."
