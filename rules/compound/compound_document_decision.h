// Tells the office documents stored as compound documents apart by the UTF-16 names of their
// characteristic streams, wherever those names stand in the block given.
#ifndef VEXTOR_RULES_COMPOUND_DOCUMENT_DECISION_H
#define VEXTOR_RULES_COMPOUND_DOCUMENT_DECISION_H

#include <cstdint>

#include "vextor/file_type_code.h"

namespace vextor::rules {

// Only this many bytes from the start of a compound document are searched.
constexpr std::uint32_t kCompoundSearchBytes = 10485760;

// The decision on the set of stream names found (StreamNameBit values): FT_XLS_DOC_OLD for an
// encrypted package, whatever else was found; otherwise FT_WPS, FT_ET, FT_DOC, FT_XLS,
// FT_PPT, or FT_XLS_DOC_OLD when the names found decide nothing.
FileTypeCode DecideCompoundDocument(unsigned namesFound);

}  // namespace vextor::rules

#endif
