// Reads the first 10 MiB of a compound document in one block and hands it to the decision.
#ifndef VEXTOR_DETECT_COMPOUND_DOCUMENT_CLASSIFIER_H
#define VEXTOR_DETECT_COMPOUND_DOCUMENT_CLASSIFIER_H

#include "rules/compound_document_decision.h"

// Opens the file at `path` once more (a zero-terminated path of fewer than 260 units), reads
// its first min(size, kCompoundSearchBytes) bytes into one heap block and decides on them.
// FT_XLS_DOC_OLD also when the file cannot be opened, measured, held in memory or read.
FileTypeCode ClassifyCompoundDocument(const wchar_t* path);

#endif
