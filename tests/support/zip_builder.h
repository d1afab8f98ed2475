// ZIP records made byte by byte for tests: local headers, central headers, data descriptors
// and end records, each with every field the walker reads under the test's control.
#ifndef VEXTOR_TESTS_SUPPORT_ZIP_BUILDER_H
#define VEXTOR_TESTS_SUPPORT_ZIP_BUILDER_H

#include <cstdint>
#include <string>
#include <vector>

namespace zipbuild {

struct Local {
    std::string name = {};
    std::string data = {};  // stored as is; its length is the compressed size unless given below
    std::uint16_t flags = 0;
    std::string extra = {};
    bool sizeFromData = true;
    std::uint32_t compressedSize = 0;  // used when sizeFromData is false
};

struct Central {
    std::string name = {};
    std::uint16_t flags = 0;
    std::uint16_t time = 0;
    std::uint16_t date = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::string extra = {};
    std::string comment = {};
};

std::string LocalHeader(const Local& record);
std::string CentralHeader(const Central& record);
std::string DataDescriptor(std::uint32_t crc32 = 0);
std::string EndRecord(const std::string& comment = "");

// A well-formed archive: a local header with `data` for each name, then the central
// directory in the same order, then the end record.
std::string Archive(const std::vector<std::string>& names, const std::string& data = "x");
// The same with full control over the central entries; local headers carry their names.
std::string Archive(const std::vector<Central>& entries);

// Little-endian appenders.
void Put16(std::string& out, std::uint16_t value);
void Put32(std::string& out, std::uint32_t value);

}  // namespace zipbuild

#endif
