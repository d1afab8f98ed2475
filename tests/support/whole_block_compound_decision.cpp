// The whole-block compound-document decision.
#include "tests/support/whole_block_compound_decision.h"

#include "rules/compound_document_decision.h"
#include "rules/stream_name_search.h"

FileTypeCode ClassifyCompoundDocumentData(const unsigned char* data, std::uint32_t count) {
    if (count > kCompoundSearchBytes) count = kCompoundSearchBytes;
    return DecideCompoundDocument(FindStreamNames(data, count));
}
