// The per-package table: each package's own row, so that one file far from its floor is seen
// and not hidden in its kind's median.
#ifndef VEXTOR_BENCH_PACKAGE_TABLE_H
#define VEXTOR_BENCH_PACKAGE_TABLE_H

#include <cstdio>
#include <vector>

#include "tools/bench/kind_table.h"

namespace vextor::bench {

// One row per file whose route is Route::Package, in the order given.
void PrintPackageTable(std::FILE* report, const std::vector<FileSamples>& files);

}  // namespace vextor::bench

#endif
