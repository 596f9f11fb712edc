#!/bin/sh
# Configures a Release build with the benchmarks in build-bench/, builds it and runs every benchmark.
# To run one benchmark alone, or with other sizes, see README.md.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build-bench"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_BENCH=ON
ninja -C "$build" bench_all

for bench in bw_bench_headless bw_bench_substitute bw_bench_documents bw_bench_editor; do
    printf '\n===== %s =====\n' "$bench"
    "$build/bench/$bench"
done
