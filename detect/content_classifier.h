// The content's opinion on a file, from its head and, for compound documents and ZIP packages,
// from deeper looks.
#ifndef VEXTOR_DETECT_CONTENT_CLASSIFIER_H
#define VEXTOR_DETECT_CONTENT_CLASSIFIER_H

#include "detect/decision_trace.h"
#include "rules/path_limits.h"
#include "vextor/file_type_code.h"

namespace vextor::detect {

// `path` is zero-terminated and shorter than kPathBufferUnits units. FT_XLS_DOC_OLD means
// undecided. `trace`, when given, gets the head and the deeper look it led to.
FileTypeCode ClassifyByContent(const wchar_t* path, DecisionTrace* trace = nullptr);

}  // namespace vextor::detect

#endif
