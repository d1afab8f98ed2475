// The leading signatures by which the content classifier recognises a file, and the names its
// main table's labels are mapped by. Every signature is compared at the very start of the head.
#ifndef VEXTOR_RULES_SIGNATURE_TABLES_H
#define VEXTOR_RULES_SIGNATURE_TABLES_H

#include <cstddef>
#include <cstdint>

#include "vextor/file_type_code.h"

namespace vextor::rules {

// The head is the first this many bytes of a file.
constexpr std::uint32_t kHeadBytes = 4096;

// A row of the image table or the PDF table. `kind` only names the row; `mime` is the MIME
// type of the format the row recognises (the host shows it; detection does not read it).
struct LeadingSignature {
    unsigned char signature[8];
    std::uint32_t length;
    const char* kind;
    const char* mime;
};

// A row of the main table: its label is mapped to an outcome through the label list.
struct LabelledSignature {
    std::uint32_t length;
    const wchar_t* label;
    unsigned char signature[20];
};

// What a head tells: a code, or that a deeper classifier must decide.
enum class HeadKind {
    Code,
    CompoundDocument,  // D0 CF 11 E0: the stream names decide
    ZipArchive,        // "PK" 03 04: the package's first entry and folders decide
};

struct SignatureLabel {
    const wchar_t* name;
    HeadKind kind;
    FileTypeCode code;  // the answer when `kind` is HeadKind::Code
    // For a label that answers FT_IMAGE, the MIME type of its format; null for the others,
    // whose code has a MIME type of its own.
    const char* imageMime = nullptr;
};

constexpr std::size_t kImageRowCount = 14;
constexpr std::size_t kMainRowCount = 32;
constexpr std::size_t kLabelCount = 31;

// Tried in this order; any match means FT_IMAGE.
extern const LeadingSignature kImageSignatures[kImageRowCount];
// Tried after the image table; a match means FT_PDF.
extern const LeadingSignature kPdfSignature;
// Tried after the PDF row, in this order.
extern const LabelledSignature kMainSignatures[kMainRowCount];
// The names a main-table label is compared with, folding A to Z only.
extern const SignatureLabel kSignatureLabels[kLabelCount];

}  // namespace vextor::rules

#endif
