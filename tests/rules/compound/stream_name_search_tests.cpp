// The one-pass stream-name search against FindBytePattern, name by name, on the compound
// documents among the fixtures and on made buffers: random, mostly zero, UTF-16-like, with
// names planted at odd offsets, at the very end and cut by it, and at the 10 MiB limit. Every
// buffer lies flush against a page that allows no access, and is also fed in random pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "rules/compound/byte_pattern.h"
#include "rules/compound/compound_document_decision.h"
#include "rules/compound/stream_name_search.h"
#include "tests/rules/byte_builders.h"
#include "tests/support/guarded_bytes.h"
#include "tests/support/whole_block_compound_decision.h"

using namespace vextor::rules;

namespace {

unsigned ReferenceNames(const unsigned char* data, std::size_t count) {
    unsigned names = 0;
    for (const StreamName& name : kStreamNames) {
        if (FindBytePattern(name.bytes, name.length, data, static_cast<std::int32_t>(count))) {
            names |= name.bit;
        }
    }
    return names;
}

Bytes NameBytes(const StreamName& name) { return Bytes(name.bytes, name.bytes + name.length); }

class Differential {
public:
    // Compares the one-pass search, whole and in pieces, with the reference on `data`.
    void Check(const Bytes& data, const char* what) {
        ++buffers_;
        const GuardedBytes guarded(data, GuardedBytes::Guard::After);
        const unsigned expected = ReferenceNames(guarded.Data(), data.size());
        const unsigned whole = FindStreamNames(guarded.Data(), data.size());
        StreamNameScan scan;
        for (std::size_t at = 0; at < data.size();) {
            const std::size_t piece = std::min<std::size_t>(PieceSize(), data.size() - at);
            scan.Feed(guarded.Data() + at, piece);
            at += piece;
        }
        if (whole != expected || scan.Found() != expected) {
            ADD_FAILURE() << what << ", " << data.size() << " bytes: expected names " << expected
                          << ", whole " << whole << ", in pieces " << scan.Found();
            ++failures_;
        }
        // Where each name found stands first, whole and in pieces alike.
        std::uint32_t wholeAt[kStreamNameCount] = {};
        FindStreamNames(guarded.Data(), data.size(), 0, wholeAt);
        for (std::size_t i = 0; i < kStreamNameCount; ++i) {
            if ((expected & kStreamNames[i].bit) == 0) continue;
            const auto first = std::search(data.begin(), data.end(), kStreamNames[i].bytes,
                                           kStreamNames[i].bytes + kStreamNames[i].length);
            const auto at = static_cast<std::uint32_t>(first - data.begin());
            if (wholeAt[i] != at || scan.FirstAt()[i] != at) {
                ADD_FAILURE() << what << ", " << data.size() << " bytes: " << kStreamNames[i].text
                              << " first at " << at << ", whole says " << wholeAt[i]
                              << ", in pieces " << scan.FirstAt()[i];
                ++failures_;
            }
        }
    }

    std::mt19937& Random() { return random_; }
    std::size_t Buffers() const { return buffers_; }
    bool Failed() const { return failures_ > 10; }

private:
    // Mostly small pieces, so that edges fall inside names; sometimes one byte.
    std::size_t PieceSize() {
        switch (random_() % 4) {
            case 0:
                return 1;
            case 1:
                return 1 + random_() % 20;
            default:
                return 1 + random_() % 700;
        }
    }

    std::mt19937 random_{20240611};
    std::size_t buffers_ = 0;
    int failures_ = 0;
};

std::vector<Bytes> CompoundDocumentFixtures() {
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(VEXTOR_FIXTURE_FILES)) {
        paths.push_back(entry.path());
    }
    std::sort(paths.begin(), paths.end());
    std::vector<Bytes> files;
    for (const auto& path : paths) {
        std::ifstream in(path, std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (bytes.size() >= 4 && bytes[0] == 0xD0 && bytes[1] == 0xCF && bytes[2] == 0x11 &&
            bytes[3] == 0xE0) {
            files.push_back(std::move(bytes));
        }
    }
    return files;
}

// Bytes drawn from the names' own letters, zeros and a few others, so that near misses abound.
unsigned char NearMissByte(std::mt19937& random) {
    static const char kLetters[] = "KSOProducWordDocumETExtDataWorkbookPoint Docwkt";
    const unsigned pick = random() % 8;
    if (pick < 3) return 0;
    if (pick < 7) return static_cast<unsigned char>(kLetters[random() % (sizeof kLetters - 1)]);
    return static_cast<unsigned char>(random());
}

void Plant(Bytes& data, std::size_t at, const Bytes& bytes) {
    for (std::size_t i = 0; i < bytes.size() && at + i < data.size(); ++i) data[at + i] = bytes[i];
}

TEST(StreamNameSearch, AgreesWithFindBytePatternOnEveryKindOfBuffer) {
    Differential check;
    std::mt19937& random = check.Random();

    // The compound documents among the fixtures, whole and cut through every name they hold.
    const std::vector<Bytes> fixtures = CompoundDocumentFixtures();
    ASSERT_FALSE(fixtures.empty());
    for (const Bytes& file : fixtures) {
        check.Check(file, "fixture");
        for (const StreamName& name : kStreamNames) {
            const Bytes bytes = NameBytes(name);
            auto at = std::search(file.begin(), file.end(), bytes.begin(), bytes.end());
            if (at == file.end()) continue;
            const std::size_t start = static_cast<std::size_t>(at - file.begin());
            for (std::size_t cut = start; cut <= start + bytes.size(); ++cut) {
                check.Check(Bytes(file.begin(), file.begin() + cut), "fixture cut in a name");
            }
        }
        for (int i = 0; i < 200; ++i) {
            const std::size_t from = random() % file.size();
            const std::size_t to = from + random() % (file.size() - from + 1);
            check.Check(Bytes(file.begin() + from, file.begin() + to), "fixture slice");
        }
    }

    for (int round = 0; round < 6000 && !check.Failed(); ++round) {
        const std::size_t size = round % 10 == 0 ? random() % 5000 : random() % 300;
        Bytes randomBytes(size);
        for (auto& b : randomBytes) b = static_cast<unsigned char>(random());
        check.Check(randomBytes, "random");

        Bytes mostlyZero(size, 0);
        for (auto& b : mostlyZero) {
            if (random() % 16 == 0) b = NearMissByte(random);
        }
        check.Check(mostlyZero, "mostly zero");

        // UTF-16-like: letters of the names, each followed by a zero, and now and then a name
        // planted at an even or odd offset, at the very end, or cut by the end.
        Bytes utf16(size, 0);
        for (std::size_t i = 0; i + 1 < size; i += 2) utf16[i] = NearMissByte(random);
        check.Check(utf16, "UTF-16-like");
        const Bytes name = NameBytes(kStreamNames[random() % kStreamNameCount]);
        if (size >= name.size()) {
            Bytes planted = utf16;
            Plant(planted, random() % (size - name.size() + 1), name);
            check.Check(planted, "name planted");
            Bytes atEnd = utf16;
            Plant(atEnd, size - name.size(), name);
            check.Check(atEnd, "name at the very end");
            Bytes cut = utf16;
            Plant(cut, size - name.size() + 1 + random() % (name.size() - 1), name);
            check.Check(cut, "name cut by the end");
        }
    }
    std::printf("stream-name search and FindBytePattern agree on %zu buffers\n", check.Buffers());
    RecordProperty("buffers", static_cast<int>(check.Buffers()));
}

// Each name ending exactly at the limit is found, one byte later it is not: whole, in pieces,
// and through the decision, which searches no further than the limit whatever the count.
TEST(StreamNameSearch, NamesAtTheTenMiBLimit) {
    Bytes data(kCompoundSearchBytes + 64, 0);
    for (const StreamName& name : kStreamNames) {
        SCOPED_TRACE(reinterpret_cast<const char*>(name.bytes));
        for (const std::size_t overhang : {0, 1}) {
            const std::size_t at = kCompoundSearchBytes - name.length + overhang;
            Plant(data, at, NameBytes(name));
            // The other names are nowhere in these zeros.
            const unsigned expected =
                FindBytePattern(name.bytes, name.length, data.data(), kCompoundSearchBytes)
                    ? name.bit
                    : 0u;
            EXPECT_EQ(expected, overhang == 0 ? static_cast<unsigned>(name.bit) : 0u);
            EXPECT_EQ(FindStreamNames(data.data(), kCompoundSearchBytes), expected);
            StreamNameScan scan;
            for (std::size_t at = 0; at < kCompoundSearchBytes; at += 65536) {
                scan.Feed(data.data() + at, 65536);
            }
            EXPECT_EQ(scan.Found(), expected);
            EXPECT_EQ(
                ClassifyCompoundDocumentData(data.data(), static_cast<std::uint32_t>(data.size())),
                DecideCompoundDocument(expected));
            std::fill(data.begin() + at, data.begin() + at + name.length, 0);
        }
    }
}

}  // namespace
