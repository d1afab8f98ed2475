// What the component cannot do without, timed on the same file in the same run: the floor
// every kind shares, and the design floors of compound documents and packages, which do the
// file, thread and listing work their classification is built on and nothing else.
#ifndef VEXTOR_BENCH_FLOORS_H
#define VEXTOR_BENCH_FLOORS_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vextor::bench {

// Open, read the first 4 KiB, close: what every classification does at least.
void HeadFloor(const std::wstring& path);

// The head floor, then an open, a read of min(size, 10 MiB) and a close. The read goes into a
// block that is made and first touched once per process, so that what is timed is the read;
// with `freshBlock`, into a block allocated and released by each call.
void CompoundDesignFloor(const std::wstring& path, bool freshBlock = false);

// One central entry as the walk reports it.
struct PackageEntry {
    std::string name;
    bool isDirectory = false;
    bool encrypted = false;
    std::uint16_t date = 0;
    std::uint16_t time = 0;
    std::uint32_t uncompressedSize = 0;
};

// What a package's walk meets, found once per file by the component's own walk rule before
// anything is timed: the walk's iterations (each looks at the thread's queue once), its
// central entries and whether it reached the end record.
struct PackageWalk {
    std::size_t iterations = 0;
    std::vector<PackageEntry> entries;
    bool completed = false;
};
PackageWalk FindPackageWalk(const std::wstring& path);

// The head floor; the three attribute checks (the archive, the listing's name, the archive
// again as it is loaded); the archive read into memory as the walker reads it; a thread
// created suspended, its handle duplicated, resumed and waited for, which looks at its queue
// once per iteration of `walk` and prints and lists each entry as the walker does; the
// listing read back and closed (it goes with its handle).
void PackageDesignFloor(const std::wstring& path, const PackageWalk& walk);

// The named lock that serialises the classifications of one package, taken and released: no
// step the design requires, timed on its own.
void PackageLockCost(const std::wstring& path);

}  // namespace vextor::bench

#endif
