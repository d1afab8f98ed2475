// Per package: its entries and the walk's iterations, which the design floor's queue looks
// follow, then the times as the kind table gives them.
#include "tools/bench/package_table.h"

#include "tools/bench/timing.h"

namespace vextor::bench {

namespace {

std::wstring FileName(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

void PrintPackageTable(std::FILE* report, const std::vector<FileSamples>& files) {
    std::fprintf(report,
                 "| package | entries | iterations | code | GetFileType us | design floor us |"
                 " ratio | spread | lock us | rest us |\n");
    std::fprintf(report, "|---|---:|---:|---:|---:|---:|---:|---|---:|---:|\n");
    for (const FileSamples& file : files) {
        if (file.route != Route::Package) continue;
        std::fprintf(report, "| %ls | %zu | %zu | %ld | %.1f | %.1f |", FileName(file.path).c_str(),
                     file.walk.entries.size(), file.walk.iterations, file.code,
                     Median(file.getFileType) * 1e6, Median(file.designFloor) * 1e6);
        PrintRatioCells(report, Ratios(file.getFileType, file.designFloor));
        std::fprintf(report, " %.1f | %.1f |\n", Median(file.lock) * 1e6,
                     Median(Rests(file.getFileType, file.designFloor, file.lock)) * 1e6);
    }
    std::fflush(report);
}

}  // namespace vextor::bench
