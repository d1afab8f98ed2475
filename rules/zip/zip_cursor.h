// A read position inside an in-memory archive image. It never leaves the image: a skip or a
// read happens only when its bytes remain, and no pointer past the end is ever formed.
#ifndef VEXTOR_RULES_ZIP_CURSOR_H
#define VEXTOR_RULES_ZIP_CURSOR_H

#include <cstddef>
#include <cstdint>

namespace vextor::rules {

class ZipCursor {
public:
    // `position` is the owner's own pointer, moved in place; it lies in [.., end].
    ZipCursor(const unsigned char*& position, const unsigned char* end)
        : position_(position), end_(end) {}

    std::size_t Remaining() const { return static_cast<std::size_t>(end_ - position_); }
    bool Fits(std::size_t count) const { return count <= Remaining(); }
    const unsigned char* Position() const { return position_; }

    // Moves on by `count` bytes when they remain; otherwise stays and answers false.
    bool Skip(std::size_t count) {
        if (!Fits(count)) return false;
        position_ += count;
        return true;
    }

private:
    const unsigned char*& position_;
    const unsigned char* end_;
};

}  // namespace vextor::rules

#endif
