// Where the fields lie that a reader of ZIP records or of a compound-document header trusts, so
// that the mutator can change them one at a time.
#ifndef VEXTOR_SOAK_RECORD_FIELDS_H
#define VEXTOR_SOAK_RECORD_FIELDS_H

#include <cstddef>
#include <vector>

namespace vextor::soak {

struct RecordField {
    std::size_t offset;
    unsigned width;  // 1, 2 or 4 bytes, little-endian
};

enum class RecordKind { ZipLocalHeader, ZipCentralHeader, ZipEndRecord, CompoundHeader };

// Every field of every record of `kind` found in `bytes`, at any offset; records that run past
// the end give only their fields that fit.
std::vector<RecordField> FindRecordFields(const std::vector<unsigned char>& bytes, RecordKind kind);

}  // namespace vextor::soak

#endif
