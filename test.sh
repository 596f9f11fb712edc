#!/bin/sh
# Sets up what is missing, builds, and runs every test: in the normal build, again in a build instrumented with
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan), and, with clang present, the fuzz tests of the
# readers of outside input in an instrumented build of their own (build-fuzz).
set -eu
cd "$(dirname "$0")"
tools/setup.sh --tests
ctest --test-dir build --output-on-failure
launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBW_SANITIZE=ON $launcher >/dev/null
cmake --build build-asan
ctest --test-dir build-asan --output-on-failure
if command -v clang++ >/dev/null 2>&1; then
    cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DBW_FUZZ=ON \
          $launcher >/dev/null
    cmake --build build-fuzz
    ctest --test-dir build-fuzz --output-on-failure
fi
