// One row per kind: the median of the files' median times, and ratios that are medians of the
// per-round ratios of each file, so that a slow round weighs on both sides of a ratio alike,
// each with its spread over the files and rounds.
#include "tools/bench/kind_table.h"

#include <map>
#include <utility>

#include "tools/bench/timing.h"
#include "vextor/file_type_info.h"

namespace vextor::bench {

namespace {

const char* RouteName(Route route) {
    switch (route) {
        case Route::CompoundDocument:
            return "compound";
        case Route::Package:
            return "package";
        case Route::HeadOnly:
            break;
    }
    return "";
}

void Append(std::vector<double>& to, const std::vector<double>& values) {
    to.insert(to.end(), values.begin(), values.end());
}

struct KindRow {
    int files = 0;
    std::vector<double> getFileType;  // per-file medians
    std::vector<double> floor;
    std::vector<double> designFloor;
    std::vector<double> floorRatios;  // per file and round
    std::vector<double> designRatios;
    std::vector<double> lock;   // per-file medians
    std::vector<double> rests;  // per file and round
    std::vector<double> magic;
    std::vector<double> nativeFloor;
};

}  // namespace

void PrintKindTable(std::FILE* report, const std::vector<FileSamples>& files, bool withPeers) {
    std::map<std::pair<long, int>, KindRow> rows;
    for (const FileSamples& file : files) {
        KindRow& row = rows[{file.code, static_cast<int>(file.route)}];
        ++row.files;
        row.getFileType.push_back(Median(file.getFileType));
        row.floor.push_back(Median(file.floor));
        Append(row.floorRatios, Ratios(file.getFileType, file.floor));
        if (!file.designFloor.empty()) {
            row.designFloor.push_back(Median(file.designFloor));
            Append(row.designRatios, Ratios(file.getFileType, file.designFloor));
        }
        if (!file.lock.empty()) {
            row.lock.push_back(Median(file.lock));
            Append(row.rests, Rests(file.getFileType, file.designFloor, file.lock));
        }
        if (file.peer.present) {
            row.magic.push_back(file.peer.magic);
            row.nativeFloor.push_back(file.peer.floor);
        }
    }

    std::fprintf(
        report,
        "| code | kind | files | GetFileType us | floor us | ratio | spread | design floor us |"
        " ratio | spread | lock us | rest us |%s\n",
        withPeers ? " libmagic us | native floor us |" : "");
    std::fprintf(report, "|---:|---|---:|---:|---:|---:|---|---:|---:|---|---:|---:|%s\n",
                 withPeers ? "---:|---:|" : "");
    for (const auto& entry : rows) {
        const KindRow& row = entry.second;
        const Route route = static_cast<Route>(entry.first.second);
        const char* name = VextorTypeName(entry.first.first);
        char kind[64];
        std::snprintf(kind, sizeof kind, "%s%s%s", name != nullptr ? name : "FT_?",
                      route == Route::HeadOnly ? "" : " ", RouteName(route));
        std::fprintf(report, "| %ld | %s | %d | %.1f | %.1f |", entry.first.first, kind,
                     row.files, Median(row.getFileType) * 1e6, Median(row.floor) * 1e6);
        PrintRatioCells(report, row.floorRatios);
        if (row.designFloor.empty()) {
            std::fprintf(report, " | | |");
        } else {
            std::fprintf(report, " %.1f |", Median(row.designFloor) * 1e6);
            PrintRatioCells(report, row.designRatios);
        }
        if (row.lock.empty()) {
            std::fprintf(report, " | |");
        } else {
            std::fprintf(report, " %.1f | %.1f |", Median(row.lock) * 1e6, Median(row.rests) * 1e6);
        }
        if (withPeers) {
            if (row.magic.empty()) {
                std::fprintf(report, " | |");
            } else {
                std::fprintf(report, " %.1f | %.1f |", Median(row.magic) * 1e6,
                             Median(row.nativeFloor) * 1e6);
            }
        }
        std::fprintf(report, "\n");
    }
    std::fflush(report);
}

}  // namespace vextor::bench
