#!/bin/sh
# Sets up what is missing, builds, and runs the example script examples/hello.bwk without a window.
set -eu
cd "$(dirname "$0")"
tools/setup.sh
echo "\$ brindlework run examples/hello.bwk"
build/src/app/brindlework run examples/hello.bwk
echo
echo "Run any script the same way: build/src/app/brindlework run SCRIPT.bwk (see --help)."
