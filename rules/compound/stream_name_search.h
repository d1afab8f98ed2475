// Finds which of the six characteristic stream names of compound documents occur in a block,
// in one pass over its bytes, or over a block handed over in pieces as it is read.
#ifndef VEXTOR_RULES_STREAM_NAME_SEARCH_H
#define VEXTOR_RULES_STREAM_NAME_SEARCH_H

#include <cstddef>
#include <cstdint>

namespace vextor::rules {

// One bit per name in a set of names found.
enum StreamNameBit : unsigned {
    kKsoProductBit = 1u << 0,     // "KSOProduc"
    kWordDocumentBit = 1u << 1,   // "WordDocum"
    kEtExtDataBit = 1u << 2,      // "ETExtData"
    kWorkbookBit = 1u << 3,       // "Workbook"
    kPointDocumentBit = 1u << 4,  // "Point Doc"
    // "EncryptedPackage", whole: an encrypted Office Open XML package, whatever else it holds
    kEncryptedPackageBit = 1u << 5,
};

// A name as its bytes stand in the file: ASCII text as UTF-16 little-endian, no terminator.
struct StreamName {
    unsigned char bytes[32];
    std::int32_t length;
    StreamNameBit bit;
    const char* text;  // the name as ASCII, to tell which were found
};

constexpr std::size_t kStreamNameCount = 6;
constexpr std::size_t kLongestStreamName = 32;
// In the order the decision asks for them.
inline constexpr StreamName kStreamNames[kStreamNameCount] = {
    {{0x4B, 0x00, 0x53, 0x00, 0x4F, 0x00, 0x50, 0x00, 0x72, 0x00, 0x6F, 0x00, 0x64, 0x00, 0x75,
      0x00, 0x63, 0x00},
     18,
     kKsoProductBit,
     "KSOProduc"},
    {{0x57, 0x00, 0x6F, 0x00, 0x72, 0x00, 0x64, 0x00, 0x44, 0x00, 0x6F, 0x00, 0x63, 0x00, 0x75,
      0x00, 0x6D, 0x00},
     18,
     kWordDocumentBit,
     "WordDocum"},
    {{0x45, 0x00, 0x54, 0x00, 0x45, 0x00, 0x78, 0x00, 0x74, 0x00, 0x44, 0x00, 0x61, 0x00, 0x74,
      0x00, 0x61, 0x00},
     18,
     kEtExtDataBit,
     "ETExtData"},
    {{0x57, 0x00, 0x6F, 0x00, 0x72, 0x00, 0x6B, 0x00, 0x62, 0x00, 0x6F, 0x00, 0x6F, 0x00, 0x6B,
      0x00},
     16,
     kWorkbookBit,
     "Workbook"},
    {{0x50, 0x00, 0x6F, 0x00, 0x69, 0x00, 0x6E, 0x00, 0x74, 0x00, 0x20, 0x00, 0x44, 0x00, 0x6F,
      0x00, 0x63, 0x00},
     18,
     kPointDocumentBit,
     "Point Doc"},
    {{0x45, 0x00, 0x6E, 0x00, 0x63, 0x00, 0x72, 0x00, 0x79, 0x00, 0x70,
      0x00, 0x74, 0x00, 0x65, 0x00, 0x64, 0x00, 0x50, 0x00, 0x61, 0x00,
      0x63, 0x00, 0x6B, 0x00, 0x61, 0x00, 0x67, 0x00, 0x65, 0x00},
     32,
     kEncryptedPackageBit,
     "EncryptedPackage"},
};

// The set of names that occur whole within the first `count` bytes of `data`, at any offset.
// `firstAt`, when given, gets for each name found (in the order of kStreamNames) the offset of
// its first occurrence plus `base`.
unsigned FindStreamNames(const unsigned char* data, std::size_t count, std::size_t base = 0,
                         std::uint32_t* firstAt = nullptr);

// The same set for a block handed over in consecutive pieces; a name cut by the edge between
// two pieces is found as if the block were whole.
class StreamNameScan {
public:
    void Feed(const unsigned char* data, std::size_t count);
    unsigned Found() const { return found_; }
    // Where each name found was first found, from the start of the first piece, in the order
    // of kStreamNames.
    const std::uint32_t* FirstAt() const { return firstAt_; }

private:
    void NoteNewFinds(unsigned names, const std::uint32_t* pieceFirstAt);

    // A name that begins before a piece's edge ends within its next 31 bytes.
    static constexpr std::size_t kCarryBytes = kLongestStreamName - 1;
    unsigned char carry_[kCarryBytes] = {};
    std::size_t carryCount_ = 0;
    unsigned found_ = 0;
    std::size_t fed_ = 0;
    std::uint32_t firstAt_[kStreamNameCount] = {};
};

}  // namespace vextor::rules

#endif
