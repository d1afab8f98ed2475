// The first opinion on a file: its extension, and for "txt" files the byte-order mark.
#ifndef VEXTOR_DETECT_EXTENSION_CLASSIFIER_H
#define VEXTOR_DETECT_EXTENSION_CLASSIFIER_H

#include "detect/decision_trace.h"
#include "rules/path_limits.h"
#include "vextor/file_type_code.h"

namespace vextor::detect {

// `path` is zero-terminated and shorter than kPathBufferUnits units. Never answers FT_XLS_DOC_OLD;
// the text codes come only for "txt" files whose first bytes were read. `step`, when given, gets
// what the rule saw.
FileTypeCode ClassifyByExtension(const wchar_t* path, ExtensionStep* step = nullptr);

}  // namespace vextor::detect

#endif
