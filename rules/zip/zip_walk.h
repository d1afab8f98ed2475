// The walk over an archive image: its records in file order, straight from the first byte,
// reporting every central directory entry. Pure: bytes in, events out.
#ifndef VEXTOR_RULES_ZIP_WALK_H
#define VEXTOR_RULES_ZIP_WALK_H

#include <cstddef>
#include <cstdint>

namespace vextor::rules {

// One central directory entry. `name` points into the image and holds `nameLength` bytes, the
// name's bytes up to its first zero byte; it is not zero-terminated and is valid for the call.
struct ZipCentralEntry {
    const char* name;
    std::size_t nameLength;
    bool isDirectory;  // the name is not empty and ends in "/"
    bool encrypted;
    std::uint16_t modificationDate;
    std::uint16_t modificationTime;
    std::uint32_t uncompressedSize;
    std::uint32_t compressedSize;
};

class ZipWalkEvents {
public:
    // Asked before every record; false ends the walk there.
    virtual bool ContinueWalk() = 0;
    virtual void OnCentralEntry(const ZipCentralEntry& entry) = 0;
    virtual void OnEndOfCentralDirectory() = 0;

protected:
    ~ZipWalkEvents() = default;
};

// Walks from `cursor` to the first end of central directory record, to fewer than 4 remaining
// bytes, or until `events` asks to stop. `walking` is set at the start and cleared by the end
// record; `cursor` is moved in place and never leaves [cursor, imageEnd].
void WalkZipRecords(const unsigned char*& cursor, const unsigned char* imageEnd, bool& walking,
                    ZipWalkEvents& events);

}  // namespace vextor::rules

#endif
