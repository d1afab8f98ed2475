// The per-kind table: each file's times by round, gathered under the code GetFileType yields
// and the path its classification takes, printed one row per kind.
#ifndef VEXTOR_BENCH_KIND_TABLE_H
#define VEXTOR_BENCH_KIND_TABLE_H

#include <cstdio>
#include <string>
#include <vector>

#include "tools/bench/floors.h"

namespace vextor::bench {

// The path a classification takes beyond the head: none, the compound-document read, or the
// package walk. Only the last two have a design floor.
enum class Route { HeadOnly, CompoundDocument, Package };

// libmagic's median time on one file and the native open-read-close floor, in seconds.
struct PeerTimes {
    double magic = 0;
    double floor = 0;
    bool present = false;
};

struct FileSamples {
    std::wstring path;
    long code = 0;
    Route route = Route::HeadOnly;
    std::vector<double> getFileType;  // one per round
    std::vector<double> floor;
    std::vector<double> designFloor;  // empty for Route::HeadOnly
    std::vector<double> lock;         // the package lock; empty but for Route::Package
    PackageWalk walk;                 // Route::Package only
    PeerTimes peer;
};

// The design floor's columns are blank for kinds without one, the lock's and the rest's
// (GetFileType less the design floor and the lock, round by round) for all but packages.
void PrintKindTable(std::FILE* report, const std::vector<FileSamples>& files, bool withPeers);

}  // namespace vextor::bench

#endif
