// Medians per file and round, summed per route; ratios are taken round by round against the
// DLL's GetFileType, so that the machine's load is the same for both sides of each.
#include "tools/bench/trace_table.h"

#include <functional>

#include "component/file_type_decision.h"
#include "tools/bench/timing.h"

namespace vextor::bench {

namespace {

struct Columns {
    std::vector<double> getFileType;  // per round, summed over the route's files
    std::vector<double> untraced;
    std::vector<double> traced;
    std::vector<double> baseline;
    std::size_t files = 0;
};

void Add(std::vector<double>& sums, std::size_t round, double seconds) {
    if (sums.size() <= round) sums.resize(round + 1, 0);
    sums[round] += seconds;
}

}  // namespace

void PrintTraceTable(std::FILE* report, const std::vector<std::wstring>& paths,
                     const std::vector<int>& routes, int rounds, const Classifier& getFileType,
                     const Classifier& baseline) {
    constexpr const char* kRouteNames[] = {"head only", "compound document", "package"};
    Columns columns[3];
    bool disagreed = false;
    for (std::size_t i = 0; i < paths.size(); ++i) ++columns[routes[i]].files;
    for (int round = 0; round < rounds; ++round) {
        const std::size_t r = static_cast<std::size_t>(round);
        for (std::size_t i = 0; i < paths.size(); ++i) {
            Columns& route = columns[routes[i]];
            const wchar_t* path = paths[i].c_str();
            long dll = 0;
            long untraced = 0;
            long traced = 0;
            // Each column in turn first, so that none always pays for the file's first look.
            const std::function<void()> columnsInTurn[] = {
                [&] { Add(route.getFileType, r, SecondsOf([&] { dll = getFileType(paths[i]); })); },
                [&] {
                    Add(route.untraced, r,
                        SecondsOf([&] { untraced = component::DecideFileType(path); }));
                },
                [&] {
                    Add(route.traced, r, SecondsOf([&] {
                            detect::DecisionTrace trace;
                            traced = component::DecideFileType(path, &trace);
                        }));
                },
                [&] {
                    if (baseline) Add(route.baseline, r, SecondsOf([&] { baseline(paths[i]); }));
                },
            };
            constexpr std::size_t kColumns = sizeof columnsInTurn / sizeof columnsInTurn[0];
            for (std::size_t k = 0; k < kColumns; ++k) columnsInTurn[(r + k) % kColumns]();
            disagreed = disagreed || untraced != dll || traced != dll;
        }
    }
    std::fprintf(report,
                 "| route | files | GetFileType us | %sdecision, no trace us | decision, traced us "
                 "| no trace / GetFileType | traced / GetFileType |%s\n",
                 baseline ? "baseline GetFileType us | " : "",
                 baseline ? " baseline / GetFileType |" : "");
    std::fprintf(report, "| --- | ---: | ---: | %s---: | ---: | ---: | ---: |%s\n",
                 baseline ? "---: | " : "", baseline ? " ---: |" : "");
    for (std::size_t i = 0; i < 3; ++i) {
        const Columns& route = columns[i];
        if (route.files == 0) continue;
        const double perFile = 1e6 / static_cast<double>(route.files);
        std::fprintf(report, "| %s | %zu | %.1f | ", kRouteNames[i], route.files,
                     Median(route.getFileType) * perFile);
        if (baseline) std::fprintf(report, "%.1f | ", Median(route.baseline) * perFile);
        std::fprintf(report, "%.1f | %.1f | %.3f | %.3f |", Median(route.untraced) * perFile,
                     Median(route.traced) * perFile,
                     Median(Ratios(route.untraced, route.getFileType)),
                     Median(Ratios(route.traced, route.getFileType)));
        if (baseline) {
            std::fprintf(report, " %.3f |", Median(Ratios(route.baseline, route.getFileType)));
        }
        std::fprintf(report, "\n");
    }
    if (disagreed) std::fprintf(report, "the decision in this process and the DLL disagree\n");
}

}  // namespace vextor::bench
