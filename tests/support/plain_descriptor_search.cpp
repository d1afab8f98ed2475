// The plain byte-by-byte data descriptor search.
#include "tests/support/plain_descriptor_search.h"

#include "rules/zip/zip_bytes.h"

namespace vextor::rules {

std::uint32_t FindDataDescriptor(const ZipCursor& cursor) {
    const unsigned char* const start = cursor.Position();
    const std::size_t remaining = cursor.Remaining();
    // Fewer bytes than a signature are never read, at the end or in a short rest.
    for (std::size_t distance = 0; remaining - distance >= kSignatureBytes; ++distance) {
        if (le32(start + distance) == kDataDescriptorSignature) {
            return static_cast<std::uint32_t>(distance);
        }
    }
    // Callers cannot tell this from a signature found right at the cursor, which is also distance
    // 0.
    return 0;
}

}  // namespace vextor::rules
