// The data descriptor search as the walker's record layout describes it: from the cursor, one
// byte at a time, to the first signature. The walk's own search remembers what it has seen;
// tests and fuzzers check it against this one.
#ifndef VEXTOR_TESTS_SUPPORT_PLAIN_DESCRIPTOR_SEARCH_H
#define VEXTOR_TESTS_SUPPORT_PLAIN_DESCRIPTOR_SEARCH_H

#include <cstdint>

#include "rules/zip/zip_cursor.h"

namespace vextor::rules {

// The distance from the cursor to the next data descriptor signature; 0 when the signature
// stands at the cursor or nowhere before the end.
std::uint32_t FindDataDescriptor(const ZipCursor& cursor);

}  // namespace vextor::rules

#endif
