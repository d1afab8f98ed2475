// The ZIP record readers at the start of any bytes, against the published layouts; and the
// walk's data descriptor search against the plain one along cursors that the input steps.
#include <cstddef>
#include <cstdint>

#include "rules/zip/data_descriptor_search.h"
#include "rules/zip/zip_records.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/plain_descriptor_search.h"

using namespace vextor::rules;

namespace {

// Fields are counted from the record's signature, which the walk has consumed: the readers
// start 4 bytes on.
struct Fields {
    const std::uint8_t* record;
    std::uint32_t U16(std::uint32_t offset) const {
        return record[offset - 4] | (record[offset - 3] << 8);
    }
    std::uint32_t U32(std::uint32_t offset) const { return U16(offset) | (U16(offset + 2) << 16); }
};

void CheckReaders(const std::uint8_t* data, std::size_t size) {
    const Fields at{data};
    const unsigned char* position = data;
    ZipCursor cursor(position, data + size);

    LocalFileHeader local;
    const bool localRead = ReadLocalHeader(cursor, local);
    FUZZ_CHECK(localRead == (size >= 26));
    FUZZ_CHECK(position == data + (localRead ? 26 : 0));
    if (localRead) {
        FUZZ_CHECK(local.flags == at.U16(6) && local.compressedSize == at.U32(18) &&
                   local.nameLength == at.U16(26) && local.extraLength == at.U16(28));
    } else {
        FUZZ_CHECK(local.flags == 0 && local.compressedSize == 0 && local.nameLength == 0 &&
                   local.extraLength == 0);
    }

    position = data;
    CentralFileHeader central;
    const bool centralRead = ReadCentralHeader(cursor, central);
    FUZZ_CHECK(centralRead == (size >= 42));
    FUZZ_CHECK(position == data + (centralRead ? 42 : 0));
    if (centralRead) {
        FUZZ_CHECK(central.flags == at.U16(8) && central.modificationTime == at.U16(12) &&
                   central.modificationDate == at.U16(14) && central.compressedSize == at.U32(20) &&
                   central.uncompressedSize == at.U32(24) && central.nameLength == at.U16(28) &&
                   central.extraLength == at.U16(30) && central.commentLength == at.U16(32));
    } else {
        FUZZ_CHECK(central.flags == 0 && central.modificationTime == 0 &&
                   central.modificationDate == 0 && central.compressedSize == 0 &&
                   central.uncompressedSize == 0 && central.nameLength == 0 &&
                   central.extraLength == 0 && central.commentLength == 0);
    }

    position = data;
    EndOfCentralDirectory end;
    const bool endRead = ReadEndRecord(cursor, end);
    FUZZ_CHECK(endRead == (size >= 18));
    FUZZ_CHECK(position == data + (endRead ? 18 : 0));
    FUZZ_CHECK(end.commentLength == (endRead ? at.U16(20) : 0));
}

// Cursors that move forward by widths taken from the input itself, a repeat (width 0) at most
// twice in a row; the widths grow with the input, since the plain search costs the rest of it
// each time.
void CheckDescriptorSearch(const std::uint8_t* data, std::size_t size) {
    const std::size_t scale = 1 + size / 4096;
    DataDescriptorSearch search;
    bool repeated = false;
    for (std::size_t offset = 0, step = 0; offset <= size; ++step) {
        const unsigned char* position = data + offset;
        const ZipCursor cursor(position, data + size);
        FUZZ_CHECK(search.Find(cursor) == FindDataDescriptor(cursor));
        if (size == 0) break;
        std::size_t width = data[step % size] % 40 * scale;
        if (width == 0 && repeated) width = 1;
        repeated = width == 0;
        offset += width;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckReaders(data, size);
    CheckDescriptorSearch(data, size);
    return 0;
}
