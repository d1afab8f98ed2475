// The decision GetFileType makes, with an optional trace of its steps: the one way into the
// component's rules for a program that links them, as the command line's --why does.
#ifndef VEXTOR_COMPONENT_FILE_TYPE_DECISION_H
#define VEXTOR_COMPONENT_FILE_TYPE_DECISION_H

#include "detect/decision_trace.h"
#include "rules/head/image_mime.h"
#include "rules/head/signature_tables.h"
#include "rules/listing/listing_name.h"
#include "rules/path_limits.h"
#include "rules/text_fold.h"
#include "rules/zip/zip_records.h"
#include "vextor/file_type_code.h"

namespace vextor::component {

// A path of this many units or more is refused before any rule looks at it.
constexpr std::size_t kPathLimitUnits = rules::kPathBufferUnits;

constexpr bool PathIsTooLong(std::size_t units) { return units >= kPathLimitUnits; }

// Where the first local header's name, which the package rules read, begins in the file.
constexpr std::uint32_t kFirstEntryNameOffset = rules::kLocalNameOffset;

// The extension's opinion, then, unless it gave a text code, the content's, combined. `path`
// is zero-terminated; one too long gives FT_UNKNOWN. `trace`, when given, gets every step as
// it was taken; the answer is the same with it or without.
FileTypeCode DecideFileType(const wchar_t* path, detect::DecisionTrace* trace = nullptr);

}  // namespace vextor::component

#endif
