#!/bin/sh
# Installs the Debian packages the build needs when they are missing, then configures and builds.
#   tools/setup.sh           what building and running need
#   tools/setup.sh --tests   also what the tests need (clang with libFuzzer, xmllint, Xvfb, pdftotext, the
#                            locale sources that localedef builds test locales from)
set -eu
cd "$(dirname "$0")/.."

packages="cmake ninja-build g++ pkg-config qt6-base-dev libpugixml-dev"
if [ "${1:-}" = "--tests" ]; then
    packages="$packages clang libclang-rt-dev libxml2-utils xvfb poppler-utils locales"
fi

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
if [ -n "$missing" ]; then
    echo "Installing:$missing"
    sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
fi

launcher=""
if command -v ccache >/dev/null 2>&1; then
    launcher="-DCMAKE_CXX_COMPILER_LAUNCHER=ccache"
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $launcher >/dev/null
cmake --build build
