// The record walk. Names, extra fields, comments and data are skipped by the lengths their
// headers give, and only when they fit; anything unrecognised is stepped over 4 bytes at a time.
#include "rules/zip/zip_walk.h"

#include <cstring>

#include "rules/zip/data_descriptor_search.h"
#include "rules/zip/zip_bytes.h"
#include "rules/zip/zip_cursor.h"
#include "rules/zip/zip_records.h"

namespace vextor::rules {

namespace {

// Steps through a ZIP image record by record on one shared cursor: WalkZipRecords takes a 4-byte
// signature and picks a handler, which reads the fixed header and skips the parts of variable
// length, so that the cursor stands where the next signature is expected. Local headers only move
// the cursor, while central entries and the end record also raise events. One DataDescriptorSearch
// serves every local header of a walk. The end record clears `walking`, which stops the loop.
void WalkLocalHeader(ZipCursor& cursor, DataDescriptorSearch& descriptors) {
    LocalFileHeader header;
    ReadLocalHeader(cursor, header);
    cursor.Skip(header.nameLength);
    cursor.Skip(header.extraLength);
    cursor.Skip(header.compressedSize);
    if (header.flags & kFlagDataDescriptor) {
        // Leaves the cursor on the descriptor's signature for the next record.
        cursor.Skip(descriptors.Find(cursor));
    }
}

void WalkCentralHeader(ZipCursor& cursor, ZipWalkEvents& events) {
    CentralFileHeader header;
    ReadCentralHeader(cursor, header);

    const char* name = "";
    std::size_t nameLength = 0;
    // A name that is empty or does not fit is not skipped, and its entry is still reported, with
    // length 0.
    if (header.nameLength > 0 && cursor.Fits(header.nameLength)) {
        name = reinterpret_cast<const char*>(cursor.Position());
        // The reported name stops at the first zero byte but the cursor passes the whole field:
        // "a.txt", a zero and "zz" give length 5 and a skip of 8.
        const void* zero = std::memchr(name, 0, header.nameLength);
        nameLength = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - name)
                          : header.nameLength;
        cursor.Skip(header.nameLength);
    }

    const ZipCentralEntry entry{name,
                                nameLength,
                                nameLength > 0 && name[nameLength - 1] == '/',
                                (header.flags & kFlagEncrypted) != 0,
                                header.modificationDate,
                                header.modificationTime,
                                header.uncompressedSize,
                                header.compressedSize};
    events.OnCentralEntry(entry);

    cursor.Skip(header.extraLength);
    cursor.Skip(header.commentLength);
}

void WalkEndRecord(ZipCursor& cursor, ZipWalkEvents& events, bool& walking) {
    EndOfCentralDirectory record;
    ReadEndRecord(cursor, record);
    cursor.Skip(record.commentLength);
    events.OnEndOfCentralDirectory();
    walking = false;
}

}  // namespace

void WalkZipRecords(const unsigned char*& position, const unsigned char* imageEnd, bool& walking,
                    ZipWalkEvents& events) {
    ZipCursor cursor(position, imageEnd);
    DataDescriptorSearch descriptors;
    walking = true;
    while (events.ContinueWalk() && cursor.Fits(kSignatureBytes)) {
        const std::uint32_t signature = le32(cursor.Position());
        // Taken before the dispatch, so every pass moves on by at least 4 bytes, even for an
        // unknown signature.
        cursor.Skip(kSignatureBytes);
        switch (signature) {
            case kLocalFileHeaderSignature:
                WalkLocalHeader(cursor, descriptors);
                break;
            case kCentralFileHeaderSignature:
                WalkCentralHeader(cursor, events);
                break;
            case kEndOfCentralDirectorySignature:
                WalkEndRecord(cursor, events, walking);
                break;
            case kDataDescriptorSignature:
                cursor.Skip(kDataDescriptorBodyBytes);
                break;
            default:
                break;
        }
        // A break inside the switch leaves only the switch, so the end record needs this second
        // one.
        if (!walking) break;
    }
}

}  // namespace vextor::rules

