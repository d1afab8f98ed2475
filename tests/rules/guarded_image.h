// An archive image for the walker's readers, flush against an inaccessible page, so that a
// read one byte past its end faults at once.
#ifndef VEXTOR_TESTS_RULES_GUARDED_IMAGE_H
#define VEXTOR_TESTS_RULES_GUARDED_IMAGE_H

#include <string>
#include <vector>

#include "tests/support/guarded_bytes.h"

class GuardedImage {
public:
    explicit GuardedImage(const std::string& bytes)
        : size_(bytes.size()),
          bytes_(std::vector<unsigned char>(bytes.begin(), bytes.end()),
                 GuardedBytes::Guard::After) {}

    const unsigned char* begin() const { return bytes_.Data(); }
    const unsigned char* end() const { return bytes_.Data() + size_; }

private:
    std::size_t size_;
    GuardedBytes bytes_;
};

#endif
