// The walk's remembering data descriptor search against the plain byte-by-byte search: the same
// answer for every cursor, over the fixture files, the fuzzers' inputs and generated runs of
// streamed local headers; and no second look at a position: pages of the image it has
// searched are made inaccessible, and a later search must not fault on them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "rules/zip/data_descriptor_search.h"
#include "tests/rules/byte_builders.h"
#include "tests/rules/guarded_image.h"
#include "tests/support/guarded_bytes.h"
#include "tests/support/plain_descriptor_search.h"
#include "tests/support/zip_builder.h"

using namespace vextor::rules;

namespace {

using zipbuild::DataDescriptor;
using zipbuild::Local;
using zipbuild::LocalHeader;

struct Image {
    std::string name;
    std::string bytes;
};

std::vector<Image> FilesUnder(const std::filesystem::path& folder) {
    std::vector<Image> images;
    std::error_code error;
    for (std::filesystem::recursive_directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file()) continue;
        std::ifstream in(it->path(), std::ios::binary);
        images.push_back({it->path().string(), std::string(std::istreambuf_iterator<char>(in),
                                                           std::istreambuf_iterator<char>())});
    }
    return images;
}

// A run of `count` streamed local headers, flag bit 3 set and sizes 0; `descriptorEvery`
// places a signed descriptor after every so many of them (0: none anywhere). Also gives the
// offsets at which the walk searches: right after each header's name.
std::string StreamedHeaders(int count, int descriptorEvery, const std::string& data,
                            std::vector<std::size_t>& searchOffsets) {
    Local streamed;
    streamed.flags = 0x0008;
    streamed.sizeFromData = false;
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        streamed.name = std::string(static_cast<std::size_t>(i % 3), 'n');
        bytes += LocalHeader(streamed);
        searchOffsets.push_back(bytes.size());
        bytes += data;
        if (descriptorEvery > 0 && i % descriptorEvery == descriptorEvery - 1) {
            bytes += DataDescriptor();
        }
    }
    return bytes;
}

class Differential {
public:
    // Walks one cursor over `bytes` through the ascending `offsets`, asking both searches.
    void Compare(const Image& image, const std::vector<std::size_t>& offsets) {
        SCOPED_TRACE(image.name);
        GuardedImage guarded(image.bytes);
        DataDescriptorSearch search;
        for (const std::size_t offset : offsets) {
            const unsigned char* position = guarded.begin() + offset;
            const ZipCursor cursor(position, guarded.end());
            const std::uint32_t expected = FindDataDescriptor(cursor);
            const std::uint32_t answer = search.Find(cursor);
            ++compared_;
            if (answer != expected) {
                ADD_FAILURE() << "at offset " << offset << ": " << answer << ", not " << expected;
                return;
            }
        }
    }

    // The offsets near every signature and near the end, where answers change, and between
    // them steps of pseudo-random widths (a width of 0 repeats a cursor). The plain search
    // costs the rest of the image each time, so the steps grow with the image.
    void CompareAlongTheImage(const Image& image) {
        const std::string& bytes = image.bytes;
        std::vector<bool> near(bytes.size() + 1, false);
        const std::string signature("PK\x07\x08", 4);
        for (std::size_t at = bytes.find(signature); at != std::string::npos;
             at = bytes.find(signature, at + 1)) {
            MarkAround(near, at);
        }
        MarkAround(near, bytes.size());
        const std::size_t widest = 2 + bytes.size() / 64;
        for (std::uint32_t seed : {1u, 2024u}) {
            std::vector<std::size_t> offsets;
            for (std::size_t offset = 0; offset <= bytes.size();) {
                offsets.push_back(offset);
                seed = seed * 1664525u + 1013904223u;
                const std::size_t step = (seed >> 8) % widest;
                if (step == 0) offsets.push_back(offset);
                // On by at least one and at most `step` bytes, stopping at a near offset.
                std::size_t next = offset + 1;
                while (next < offset + step && next <= bytes.size() && !near[next]) ++next;
                offset = next;
            }
            Compare(image, offsets);
        }
    }

    std::size_t Compared() const { return compared_; }

private:
    static void MarkAround(std::vector<bool>& near, std::size_t at) {
        const std::size_t from = at >= 8 ? at - 8 : 0;
        for (std::size_t offset = from; offset <= at + 8 && offset < near.size(); ++offset) {
            near[offset] = true;
        }
    }

    std::size_t compared_ = 0;
};

std::filesystem::path SourceFolder() { return std::filesystem::path(VEXTOR_SOURCE_FOLDER); }

TEST(DataDescriptorSearch, AnswersAsThePlainSearchOverFilesAndFuzzInputs) {
    std::vector<Image> images = FilesUnder(SourceFolder() / "tests" / "fixtures" / "files");
    ASSERT_GT(images.size(), 50u) << "the fixture folder was not found";
    for (const char* folder : {"corpus", "regressions"}) {
        for (Image& image : FilesUnder(SourceFolder() / "fuzz" / folder)) {
            images.push_back(std::move(image));
        }
    }
    Differential differential;
    for (const Image& image : images) differential.CompareAlongTheImage(image);
    std::printf("compared %zu searches over %zu files\n", differential.Compared(), images.size());
}

TEST(DataDescriptorSearch, AnswersAsThePlainSearchAlongStreamedHeaders) {
    const std::string signature("PK\x07\x08", 4);
    struct Run {
        const char* name;
        int count;
        int descriptorEvery;
        std::string data;
    };
    const Run runs[] = {
        {"no descriptor anywhere", 2000, 0, ""},
        {"a descriptor after each", 500, 1, "data"},
        {"one descriptor in seven", 700, 7, "xy"},
        {"only the last has one", 300, 300, ""},
        {"signatures cut short in the data", 400, 0, signature.substr(0, 3)},
        {"a signature inside every data", 300, 0, "a" + signature + "b"},
        {"a descriptor after every other", 999, 2, std::string(37, '\0')},
    };
    Differential differential;
    for (const Run& run : runs) {
        std::vector<std::size_t> searchOffsets;
        const Image image{run.name,
                          StreamedHeaders(run.count, run.descriptorEvery, run.data, searchOffsets)};
        differential.Compare(image, searchOffsets);
        differential.CompareAlongTheImage(image);
        // The run cut at every length near its end, where the last signature is cut short.
        for (std::size_t cut = 1; cut <= 16 && cut < image.bytes.size(); ++cut) {
            differential.CompareAlongTheImage(
                {std::string(run.name) + " cut", image.bytes.substr(0, image.bytes.size() - cut)});
        }
    }
    std::printf("compared %zu searches along streamed headers\n", differential.Compared());
}

// 100,000 streamed headers with no descriptor: the plain search would look at some 150 billion
// positions in all; the walk's search looks at each position once, so after the first search
// has found nothing up to the end, no later one reads the image at all.
TEST(DataDescriptorSearch, LooksAtEachPositionOnceOverAWholeRun) {
    std::vector<std::size_t> searchOffsets;
    const std::string bytes = StreamedHeaders(100000, 0, "", searchOffsets);
    GuardedBytes image(Bytes(bytes.begin(), bytes.end()), GuardedBytes::Guard::Before);
    const unsigned char* const end = image.Data() + bytes.size();
    DataDescriptorSearch search;
    for (const std::size_t offset : searchOffsets) {
        const unsigned char* position = image.Data() + offset;
        ASSERT_EQ(search.Find(ZipCursor(position, end)), 0u);
        if (offset == searchOffsets.front()) image.Revoke(0, bytes.size());
    }
}

// A signature at the start of every page but the first. Each page is made inaccessible once a
// search has looked at it: the cursors that follow, up to the next signature, are answered
// without reading, and a search past a signature starts where its cursor stands.
TEST(DataDescriptorSearch, NeverLooksAgainAtWhatItHasSearched) {
    const std::size_t page = GuardedBytes::PageBytes();
    constexpr std::size_t kPages = 6;
    const Bytes signature = Of({0x50, 0x4B, 0x07, 0x08});
    Bytes bytes(kPages * page, 'x');
    for (std::size_t at = page; at < bytes.size(); at += page) {
        std::copy(signature.begin(), signature.end(), bytes.begin() + at);
    }
    GuardedBytes image(bytes, GuardedBytes::Guard::Before);
    const unsigned char* const end = image.Data() + bytes.size();
    DataDescriptorSearch search;
    const auto find = [&](std::size_t offset) {
        const unsigned char* position = image.Data() + offset;
        return search.Find(ZipCursor(position, end));
    };
    for (std::size_t first = 0; first < kPages; ++first) {
        SCOPED_TRACE(first);
        const std::size_t from = first * page;
        const std::size_t next = from + page;  // the next signature, or the end
        const std::uint32_t none = 0;
        const auto distance = [&](std::size_t offset) {
            return next < bytes.size() ? static_cast<std::uint32_t>(next - offset) : none;
        };
        // Past this page's own signature: a fresh look, at this page only.
        ASSERT_EQ(find(from + 5), distance(from + 5));
        image.Revoke(from, page);
        for (const std::size_t offset : {from + 5, from + 6, from + 300, next - 4, next - 1}) {
            ASSERT_EQ(find(offset), distance(offset)) << "at " << offset;
        }
        if (next < bytes.size()) {
            ASSERT_EQ(find(next), 0u);
        }
    }
}

// A later search that starts on the signature the last one found answers 0 from memory: those
// four bytes were looked at already, and no byte of the image is readable any more.
TEST(DataDescriptorSearch, ASearchOnTheFoundSignatureLooksAtNothing) {
    const std::size_t page = GuardedBytes::PageBytes();
    Bytes bytes(2 * page, 'x');
    const Bytes signature = Of({0x50, 0x4B, 0x07, 0x08});
    std::copy(signature.begin(), signature.end(), bytes.begin() + page);
    GuardedBytes image(bytes, GuardedBytes::Guard::Before);
    const unsigned char* const end = image.Data() + bytes.size();
    DataDescriptorSearch search;
    const unsigned char* position = image.Data() + 5;
    ASSERT_EQ(search.Find(ZipCursor(position, end)), page - 5);
    image.Revoke(0, bytes.size());
    position = image.Data() + page;
    EXPECT_EQ(search.Find(ZipCursor(position, end)), 0u);
}

// The first search of a walk may start on a signature: it answers 0, not the distance to the
// next one.
TEST(DataDescriptorSearch, AFreshSearchOnASignatureAnswersZero) {
    const std::string signature("PK\x07\x08", 4);
    for (const std::string& bytes :
         {signature + "abc" + signature, signature + signature, signature}) {
        SCOPED_TRACE(bytes.size());
        GuardedImage image(bytes);
        const unsigned char* position = image.begin();
        DataDescriptorSearch search;
        EXPECT_EQ(search.Find(ZipCursor(position, image.end())), 0u);
        position += 1;
        EXPECT_EQ(search.Find(ZipCursor(position, image.end())),
                  FindDataDescriptor(ZipCursor(position, image.end())));
    }
}

}  // namespace
