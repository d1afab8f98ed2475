// The MIME type of the image row that decided: every row that can answer FT_IMAGE has one, and
// a head that ScanHead does not call an image has none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rules/head/head_scan.h"
#include "rules/head/image_mime.h"
#include "tests/rules/byte_builders.h"
#include "tests/support/guarded_bytes.h"

using namespace vextor::rules;

namespace {

TEST(ImageMime, EveryRowThatAnswersAnImageHasAnImageType) {
    for (const LeadingSignature& row : kImageSignatures) {
        SCOPED_TRACE(row.kind);
        ASSERT_NE(row.mime, nullptr);
        EXPECT_EQ(std::string(row.mime).rfind("image/", 0), 0u);
    }
    for (const SignatureLabel& label : kSignatureLabels) {
        const bool image = label.kind == HeadKind::Code && label.code == FT_IMAGE;
        EXPECT_EQ(label.imageMime != nullptr, image);
    }
}

TEST(ImageMime, TheRowThatMatchedNamesTheType) {
    struct Case {
        const char* name;
        Bytes head;
        const char* mime;  // null: no image type
    };
    const std::vector<Case> cases = {
        {"PNG", Of({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}), "image/png"},
        {"JPEG", Of({0xFF, 0xD8, 0xFF, 0xE0}), "image/jpeg"},
        {"GIF87a", Text("GIF87a"), "image/gif"},
        {"little-endian TIFF", Text("II*"), "image/tiff"},
        {"icon", Of({0, 0, 1, 0, 1, 0, 0x20, 0x20}), "image/vnd.microsoft.icon"},
        {"Photoshop, from the main table", Text("8BPS"), "image/vnd.adobe.photoshop"},
        {"PNG with a damaged signature: FT_PNG", Text("\x89PNG\r\n\x1A?"), nullptr},
        {"PDF", Text("%PDF-1.4"), nullptr},
        {"nothing", {}, nullptr},
        {"one byte of BM", Text("B"), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GuardedBytes head(c.head, GuardedBytes::Guard::After);
        const char* mime = ImageMimeType(head.Data(), static_cast<std::uint32_t>(c.head.size()));
        if (c.mime == nullptr) {
            EXPECT_EQ(mime, nullptr);
        } else {
            ASSERT_NE(mime, nullptr);
            EXPECT_STREQ(mime, c.mime);
        }
    }
}

}  // namespace
