// GetFileType beside the same decision made in this process, without a trace and with one, and,
// when a second DLL is given, beside that DLL's GetFileType: what a trace costs a caller who
// passes none, and what a change costs, timed in one run.
#ifndef VEXTOR_BENCH_TRACE_TABLE_H
#define VEXTOR_BENCH_TRACE_TABLE_H

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace vextor::bench {

// A GetFileType to time: a DLL's, through its detector object.
using Classifier = std::function<long(const std::wstring&)>;

// One row per route a classification takes (head only, compound document, package), each
// file's timings interleaved round by round; `baseline` may be empty.
void PrintTraceTable(std::FILE* report, const std::vector<std::wstring>& paths,
                     const std::vector<int>& routes, int rounds, const Classifier& getFileType,
                     const Classifier& baseline);

}  // namespace vextor::bench

#endif
