// The compound-document decision on one whole block, as the classifier would make it if it
// read its 10 MiB at once. The classifier feeds its reads to the stream-name scan a chunk at a
// time; tests and fuzzers check that it decides as this does.
#ifndef VEXTOR_TESTS_SUPPORT_WHOLE_BLOCK_COMPOUND_DECISION_H
#define VEXTOR_TESTS_SUPPORT_WHOLE_BLOCK_COMPOUND_DECISION_H

#include <cstdint>

#include "vextor/file_type_code.h"

namespace vextor::rules {

// The decision on the first `count` bytes of a compound document, of which at most
// kCompoundSearchBytes are searched.
FileTypeCode ClassifyCompoundDocumentData(const unsigned char* data, std::uint32_t count);

}  // namespace vextor::rules

#endif
