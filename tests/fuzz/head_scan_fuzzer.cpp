// The head scan on any head: a valid verdict, the same whatever lies beyond the bytes read.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tests/fuzz/fuzz_check.h"
#include "rules/head/head_scan.h"

using namespace vextor::rules;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto count = static_cast<std::uint32_t>(size < kHeadBytes ? size : kHeadBytes);
    const HeadVerdict verdict = ScanHead(data, count);

    switch (verdict.kind) {
        case HeadKind::Code:
            FUZZ_CHECK(IsFileTypeCode(verdict.code));
            FUZZ_CHECK(verdict.code != FT_XLS_DOC_OLD);
            break;
        case HeadKind::CompoundDocument:
            FUZZ_CHECK(verdict.code == FT_XLS_DOC_OLD);
            FUZZ_CHECK(count >= 4 && std::memcmp(data, "\xD0\xCF\x11\xE0", 4) == 0);
            break;
        case HeadKind::ZipArchive:
            FUZZ_CHECK(verdict.code == FT_ZIP);
            FUZZ_CHECK(count >= 4 && std::memcmp(data, "PK\x03\x04", 4) == 0);
            break;
        default:
            FUZZ_CHECK(!"a head kind outside the enumeration");
    }
    if (count == 0) FUZZ_CHECK(verdict.kind == HeadKind::Code && verdict.code == FT_UNKNOWN);

    // The head buffer holds zeros beyond the bytes read; other bytes there change nothing.
    for (const unsigned char fill : {0x00, 0xFF}) {
        std::vector<unsigned char> head(kHeadBytes, fill);
        std::memcpy(head.data(), data, count);
        const HeadVerdict again = ScanHead(head.data(), count);
        FUZZ_CHECK(again.kind == verdict.kind && again.code == verdict.code);
    }
    return 0;
}
