// Reads the first 10 MiB of a compound document, searches them and hands the names found to the
// decision.
#ifndef VEXTOR_DETECT_COMPOUND_DOCUMENT_CLASSIFIER_H
#define VEXTOR_DETECT_COMPOUND_DOCUMENT_CLASSIFIER_H

#include <cstdint>

#include "detect/decision_trace.h"
#include "rules/compound/compound_document_decision.h"
#include "rules/path_limits.h"

namespace vextor::detect {

// The reads go a chunk of this size at a time into one block of at most this size.
constexpr std::uint32_t kCompoundReadChunkBytes = 64 * 1024;

// What a search of a compound document's first bytes found.
struct CompoundSearch {
    // False when the file could not be opened, measured or read, or no block could be had.
    bool read;
    std::uint32_t bytesSearched;
    unsigned namesFound;                             // StreamNameBit values
    std::uint32_t firstAt[rules::kStreamNameCount];  // as CompoundStep has them
};

// Opens the file at `path` (a zero-terminated path shorter than kPathBufferUnits units), reads its
// first min(size, kCompoundSearchBytes) bytes in chunks of one heap block and finds the stream
// names they hold.
CompoundSearch SearchCompoundDocument(const wchar_t* path);

// Opens the file at `path` once more (a zero-terminated path shorter than kPathBufferUnits units),
// reads its first min(size, kCompoundSearchBytes) bytes in chunks of one heap block and decides on
// the stream names they hold. FT_XLS_DOC_OLD also when the file cannot be opened, measured or
// read, or the block cannot be had. `step`, when given, gets what the search found.
FileTypeCode ClassifyCompoundDocument(const wchar_t* path, CompoundStep* step = nullptr);

}  // namespace vextor::detect

#endif
