// Files of a chosen size, zero but for some pieces, written without writing the zeros, so that
// files of several GiB cost no disk space where the file system keeps holes.
#ifndef VEXTOR_TESTS_DETECT_SPARSE_FILE_H
#define VEXTOR_TESTS_DETECT_SPARSE_FILE_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tests/rules/byte_builders.h"

using Piece = std::pair<std::uint64_t, Bytes>;  // offset, bytes

// Fails the test when the file cannot be made.
void WriteSparseFile(const std::wstring& path, std::uint64_t size,
                     const std::vector<Piece>& pieces);

#endif
