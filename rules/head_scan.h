// What the first bytes of a file say about it: the signature tables, then the test for a
// Windows executable. Bytes in, verdict out; no file is touched.
#ifndef VEXTOR_RULES_HEAD_SCAN_H
#define VEXTOR_RULES_HEAD_SCAN_H

#include <cstddef>
#include <cstdint>

#include "rules/signature_tables.h"

// Where a verdict came from, so that it can be told: a table row, the executable test, or
// nothing that matched.
enum class HeadSource { Nothing, ImageRow, PdfRow, MainRow, Executable };

constexpr std::size_t kNoRow = static_cast<std::size_t>(-1);

struct HeadVerdict {
    HeadKind kind;
    FileTypeCode code;  // the answer when `kind` is HeadKind::Code
    HeadSource source = HeadSource::Nothing;
    std::size_t row = kNoRow;  // index into the source's table
};

// Reads only the first `count` bytes of `head`. A count of 0 yields FT_UNKNOWN.
HeadVerdict ScanHead(const unsigned char* head, std::uint32_t count);

#endif
