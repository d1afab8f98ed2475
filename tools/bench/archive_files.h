// The archives the benchmark times, written byte by byte.
#ifndef VEXTOR_BENCH_ARCHIVE_FILES_H
#define VEXTOR_BENCH_ARCHIVE_FILES_H

#include <cstddef>
#include <string>

namespace vextor::bench {

struct LargestArchive {
    std::string bytes;
    std::size_t entries;
};

// 20971519 bytes, the walker's limit: a local header for "[Content_Types].xml" (which the
// head test needs at offset 30), then as many central headers with one-byte names as fit,
// then an end record whose comment takes up what is left.
LargestArchive MakeLargestArchive();

// The same layout with `entries` central headers and no comment, for the scaling with the
// count of entries.
std::string MakeArchiveOfEntries(std::size_t entries);

// `bytes` bytes of local headers only, every one with flag bit 3 (sizes in a data descriptor)
// and no descriptor signature anywhere: each header sends the walker looking for one.
std::string MakeDescriptorArchive(std::size_t bytes);

// A local header for "[Content_Types].xml", then bytes that begin no record, up to `bytes`.
std::string MakeUnrecognisedArchive(std::size_t bytes);

// A word-processing package of 20 entries, about 40 KB, laid out as office suites write it.
std::string MakeTypicalPackage();

}  // namespace vextor::bench

#endif
