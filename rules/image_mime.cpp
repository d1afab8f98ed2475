// Walks the rows in ScanHead's order, and only once ScanHead has said FT_IMAGE, so that the
// two can never disagree on which row decided.
#include "rules/image_mime.h"

#include <cstring>

#include "rules/head_scan.h"
#include "rules/text_fold.h"

namespace {

bool Begins(const unsigned char* head, std::uint32_t count, const unsigned char* signature,
            std::uint32_t length) {
    return length <= count && std::memcmp(head, signature, length) == 0;
}

}  // namespace

const char* ImageMimeType(const unsigned char* head, std::uint32_t count) {
    const HeadVerdict verdict = ScanHead(head, count);
    if (verdict.kind != HeadKind::Code || verdict.code != FT_IMAGE) return nullptr;
    for (const LeadingSignature& row : kImageSignatures) {
        if (Begins(head, count, row.signature, row.length)) return row.mime;
    }
    // Not the image table: the first main row whose label answers, as in the scan.
    for (const LabelledSignature& row : kMainSignatures) {
        if (!Begins(head, count, row.signature, row.length)) continue;
        for (const SignatureLabel& label : kSignatureLabels) {
            if (EqualsFoldingAscii(label.name, row.label)) return label.imageMime;
        }
    }
    return nullptr;
}
