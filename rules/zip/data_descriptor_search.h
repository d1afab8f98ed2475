// The data descriptor searches of one walk. The walk's cursor only moves forward, so a search
// keeps where the signature it found stands, or that none stands before the end, and a later
// search answers from that without looking at those bytes again: all the searches of a walk
// together look at each position of the image at most once.
#ifndef VEXTOR_RULES_DATA_DESCRIPTOR_SEARCH_H
#define VEXTOR_RULES_DATA_DESCRIPTOR_SEARCH_H

#include <cstdint>

#include "rules/zip/zip_cursor.h"

namespace vextor::rules {

class DataDescriptorSearch {
public:
    // The distance from the cursor to the next data descriptor signature, 0 when it stands at
    // the cursor or nowhere before the end, as a byte-by-byte search from the cursor would
    // answer. The cursors of one search object lie in one image and never move backwards.
    std::uint32_t Find(const ZipCursor& cursor);

private:
    // Where the last scan began; null before the first.
    const unsigned char* scannedFrom_ = nullptr;
    // The signature that scan found, or null: none from scannedFrom_ to the end.
    const unsigned char* found_ = nullptr;
};

}  // namespace vextor::rules

#endif
