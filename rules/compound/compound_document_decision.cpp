// The compound-document decision: which characteristic stream names the block holds, and what
// they make of it.
#include "rules/compound/compound_document_decision.h"

#include "rules/compound/stream_name_search.h"

namespace vextor::rules {

FileTypeCode DecideCompoundDocument(unsigned namesFound) {
    const auto holds = [namesFound](StreamNameBit name) { return (namesFound & name) != 0; };
    // An encrypted package's kind lies inside its encrypted stream; Word 2007 adds a stub
    // "WordDocument" stream for old readers, which says nothing of it.
    if (holds(kEncryptedPackageBit)) return FT_XLS_DOC_OLD;
    // The WPS suite writes its own product stream; without it the file is Microsoft Office's.
    if (holds(kKsoProductBit)) {
        if (holds(kWordDocumentBit)) return FT_WPS;
        if (holds(kEtExtDataBit)) return FT_ET;
        return FT_XLS_DOC_OLD;
    }
    if (holds(kWordDocumentBit)) return FT_DOC;
    if (holds(kWorkbookBit)) return FT_XLS;
    if (holds(kPointDocumentBit)) return FT_PPT;
    return FT_XLS_DOC_OLD;
}

}  // namespace vextor::rules
