#!/bin/sh
# Sets up what is missing, builds, and runs every test; with clang present, also the fuzz tests of the
# readers of outside input, in an instrumented build of their own (build-fuzz).
set -eu
cd "$(dirname "$0")"
tools/setup.sh --tests
ctest --test-dir build --output-on-failure
if command -v clang++ >/dev/null 2>&1; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DBW_FUZZ=ON >/dev/null
    cmake --build build-fuzz
    ctest --test-dir build-fuzz --output-on-failure
fi
