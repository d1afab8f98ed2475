// Tells a plain ZIP archive from an Office Open XML package, whose first entry is
// "[Content_Types].xml".
#ifndef VEXTOR_DETECT_OFFICE_OPEN_XML_CLASSIFIER_H
#define VEXTOR_DETECT_OFFICE_OPEN_XML_CLASSIFIER_H

#include <cstdint>

#include "vextor/file_type_code.h"

// `pathCopy` is the file's path (fewer than 260 units), `head` its first bytes, zero beyond
// `count`. FT_ZIP when the first entry is not "[Content_Types].xml"; FT_XLS_DOC_OLD for a
// package whose kind is not decided.
FileTypeCode ClassifyOfficeOpenXml(const wchar_t* pathCopy, const unsigned char* head,
                                   std::uint32_t count);

#endif
