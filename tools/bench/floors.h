// What the component cannot do without, timed on the same file in the same run: the floor
// every kind shares, and the design floors of compound documents and packages, which do the
// file, thread and listing work their classification is built on and nothing else.
#ifndef VEXTOR_BENCH_FLOORS_H
#define VEXTOR_BENCH_FLOORS_H

#include <string>

namespace vextor::bench {

// Open, read the first 4 KiB, close: what every classification does at least.
void HeadFloor(const std::wstring& path);

// The head floor, then an open, a read of min(size, 10 MiB) and a close. The read goes into a
// block that is made and first touched once per process, so that what is timed is the read;
// with `freshBlock`, into a block allocated and released by each call.
void CompoundDesignFloor(const std::wstring& path, bool freshBlock = false);

// The head floor; the archive read into memory as the walker reads it; a thread started and
// waited for; a listing beside the archive created, written with one line per central entry,
// read back and closed (it goes with its handle).
void PackageDesignFloor(const std::wstring& path);

}  // namespace vextor::bench

#endif
