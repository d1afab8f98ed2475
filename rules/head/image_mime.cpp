// The type comes from the row that ScanHead itself says decided, so that the two can never
// disagree on it.
#include "rules/head/image_mime.h"

#include "rules/head/head_scan.h"
#include "rules/text_fold.h"

namespace vextor::rules {

const char* ImageMimeType(const unsigned char* head, std::uint32_t count) {
    const HeadVerdict verdict = ScanHead(head, count);
    if (verdict.kind != HeadKind::Code || verdict.code != FT_IMAGE) return nullptr;
    if (verdict.source == HeadSource::ImageRow) return kImageSignatures[verdict.row].mime;
    if (verdict.source != HeadSource::MainRow) return nullptr;
    // A main row answers through its label.
    for (const SignatureLabel& label : kSignatureLabels) {
        if (EqualsFoldingAscii(label.name, kMainSignatures[verdict.row].label)) {
            return label.imageMime;
        }
    }
    return nullptr;
}

}  // namespace vextor::rules
