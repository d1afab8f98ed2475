// The whole-block compound-document decision.
#include "tests/support/whole_block_compound_decision.h"

#include "rules/compound/compound_document_decision.h"
#include "rules/compound/stream_name_search.h"

namespace vextor::rules {

// Cuts the count to kCompoundSearchBytes, searches that one block for stream names and decides the
// file type from what was found.
FileTypeCode ClassifyCompoundDocumentData(const unsigned char* data, std::uint32_t count) {
    if (count > kCompoundSearchBytes) count = kCompoundSearchBytes;
    return DecideCompoundDocument(FindStreamNames(data, count));
}

}  // namespace vextor::rules
