// Tells a plain ZIP archive from an Office Open XML package, and the package's kind.
#ifndef VEXTOR_DETECT_OFFICE_OPEN_XML_CLASSIFIER_H
#define VEXTOR_DETECT_OFFICE_OPEN_XML_CLASSIFIER_H

#include <cstdint>

#include "detect/decision_trace.h"
#include "vextor/file_type_code.h"

namespace vextor::detect {

// `head` holds the file's first `count` bytes, which begin with a local file header. Answers
// FT_ZIP, FT_DOCX, FT_XLSX, FT_PPTX, or FT_XLS_DOC_OLD when a package's kind is undecided.
// `step`, when given, gets the first entry, the walk and the vote.
FileTypeCode ClassifyOfficeOpenXml(const wchar_t* pathCopy, const unsigned char* head,
                                   std::uint32_t count, PackageStep* step = nullptr);

}  // namespace vextor::detect

#endif
