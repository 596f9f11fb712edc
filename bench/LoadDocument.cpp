// Reads one script document and exits: a process whose peak memory is the load's.
//   bw_bench_load FILE
#include "core/Error.h"
#include "engine/JobTable.h"
#include "engine/ScriptDocument.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bw_bench_load FILE\n");
        return 2;
    }
    try {
        TJobTable table;
        ReadScriptDocument(table, QString::fromLocal8Bit(argv[1]));
        return 0;
    } catch (const EBwError& error) {
        std::fprintf(stderr, "bw_bench_load: %s\n", error.what());
        return 1;
    }
}
