// The two archives the benchmark times, written byte by byte.
#ifndef VEXTOR_BENCH_ARCHIVE_FILES_H
#define VEXTOR_BENCH_ARCHIVE_FILES_H

#include <cstddef>
#include <string>

struct LargestArchive {
    std::string bytes;
    std::size_t entries;
};

// 20971519 bytes, the walker's limit: a local header for "[Content_Types].xml" (which the
// head test needs at offset 30), then as many central headers with one-byte names as fit,
// then an end record whose comment takes up what is left.
LargestArchive MakeLargestArchive();

// A word-processing package of 20 entries, about 40 KB, laid out as office suites write it.
std::string MakeTypicalPackage();

#endif
