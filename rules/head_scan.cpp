// The head scan: image table, PDF row, main table with its label list, executable header.
#include "rules/head_scan.h"

#include <cstring>

#include "rules/text_fold.h"
#include "rules/little_endian.h"

namespace {

// The DOS header of an executable holds the offset of its "PE" header at this offset.
constexpr std::uint32_t kDosHeaderBytes = 64;
constexpr std::uint32_t kPeOffsetField = 60;
constexpr unsigned char kDosMagic[] = {0x4D, 0x5A};             // "MZ"
constexpr unsigned char kPeMagic[] = {0x50, 0x45, 0x00, 0x00};  // "PE" 00 00

bool HeadBeginsWith(const unsigned char* head, std::uint32_t count, const unsigned char* signature,
                    std::uint32_t length) {
    return length <= count && std::memcmp(head, signature, length) == 0;
}

const SignatureLabel* FindLabel(const wchar_t* label) {
    for (const SignatureLabel& name : kSignatureLabels) {
        if (EqualsFoldingAscii(name.name, label)) return &name;
    }
    return nullptr;
}

bool IsWindowsExecutable(const unsigned char* head, std::uint32_t count) {
    if (count < kDosHeaderBytes) return false;
    if (!HeadBeginsWith(head, count, kDosMagic, sizeof kDosMagic)) return false;
    const auto peOffset = static_cast<std::int32_t>(le32(head + kPeOffsetField));
    if (peOffset <= 0) return false;
    const std::uint32_t offset = static_cast<std::uint32_t>(peOffset);
    if (offset > count - sizeof kPeMagic) return false;
    return std::memcmp(head + offset, kPeMagic, sizeof kPeMagic) == 0;
}

}  // namespace

HeadVerdict ScanHead(const unsigned char* head, std::uint32_t count) {
    if (count == 0) return {HeadKind::Code, FT_UNKNOWN};

    for (std::size_t row = 0; row < kImageRowCount; ++row) {
        const LeadingSignature& image = kImageSignatures[row];
        if (HeadBeginsWith(head, count, image.signature, image.length)) {
            return {HeadKind::Code, FT_IMAGE, HeadSource::ImageRow, row};
        }
    }
    if (HeadBeginsWith(head, count, kPdfSignature.signature, kPdfSignature.length)) {
        return {HeadKind::Code, FT_PDF, HeadSource::PdfRow, 0};
    }
    // A row whose label no name of the list matches decides nothing; the scan goes on.
    for (std::size_t row = 0; row < kMainRowCount; ++row) {
        const LabelledSignature& main = kMainSignatures[row];
        if (!HeadBeginsWith(head, count, main.signature, main.length)) continue;
        if (const SignatureLabel* name = FindLabel(main.label)) {
            return {name->kind, name->code, HeadSource::MainRow, row};
        }
    }
    if (IsWindowsExecutable(head, count)) return {HeadKind::Code, FT_EXE, HeadSource::Executable};
    return {HeadKind::Code, FT_UNKNOWN};
}
