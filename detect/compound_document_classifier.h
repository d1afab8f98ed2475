// Tells the office documents stored as compound documents apart by the UTF-16 names of their
// characteristic streams, wherever those names stand in the file's first 10 MiB.
#ifndef VEXTOR_DETECT_COMPOUND_DOCUMENT_CLASSIFIER_H
#define VEXTOR_DETECT_COMPOUND_DOCUMENT_CLASSIFIER_H

#include <cstdint>

#include "vextor/file_type_code.h"

// Only this many bytes from the start of a compound document are searched.
constexpr std::uint32_t kCompoundSearchBytes = 10485760;

// The decision on the first `count` bytes of a compound document: FT_WPS, FT_ET, FT_DOC,
// FT_XLS, FT_PPT, or FT_XLS_DOC_OLD when the stream names found decide nothing.
FileTypeCode ClassifyCompoundDocumentData(const unsigned char* data, std::uint32_t count);

// Opens the file at `path` once more (a zero-terminated path of fewer than 260 units), reads
// its first min(size, kCompoundSearchBytes) bytes into one heap block and decides on them.
// FT_XLS_DOC_OLD also when the file cannot be opened, measured, held in memory or read.
FileTypeCode ClassifyCompoundDocument(const wchar_t* path);

#endif
