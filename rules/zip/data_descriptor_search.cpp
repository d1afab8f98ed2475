// A forward-only data descriptor search that remembers its last answer.
#include "rules/zip/data_descriptor_search.h"

#include "rules/zip/zip_bytes.h"

namespace vextor::rules {

std::uint32_t DataDescriptorSearch::Find(const ZipCursor& cursor) {
    const unsigned char* const start = cursor.Position();
    const std::size_t remaining = cursor.Remaining();
    if (remaining < kSignatureBytes) return 0;

    if (scannedFrom_ != nullptr && start >= scannedFrom_) {
        // Nothing lies between the last scan's start and what it found, or its end.
        if (found_ == nullptr) return 0;
        if (start <= found_) return static_cast<std::uint32_t>(found_ - start);
    }

    scannedFrom_ = start;
    found_ = nullptr;
    for (std::size_t distance = 0; remaining - distance >= kSignatureBytes; ++distance) {
        if (le32(start + distance) == kDataDescriptorSignature) {
            found_ = start + distance;
            return static_cast<std::uint32_t>(distance);
        }
    }
    return 0;
}

}  // namespace vextor::rules
