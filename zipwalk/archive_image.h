// An archive read into memory as the walker reads it, with the walker's refusals: one place,
// so that the command line's account and the benchmark's floor read it the same way.
#ifndef VEXTOR_ZIPWALK_ARCHIVE_IMAGE_H
#define VEXTOR_ZIPWALK_ARCHIVE_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <memory>

namespace vextor::zipwalk {

// The walker's load results besides 0.
constexpr std::int32_t kLoadNoPathOrNoMemory = -5000;
constexpr std::int32_t kLoadNoSuchFile = -5001;
constexpr std::int32_t kLoadCannotOpen = -5002;
constexpr std::int32_t kLoadNotAZip = -5003;
constexpr std::int32_t kLoadBadLength = -5004;

struct ArchiveImage {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
    long long length = -1;  // the file's length once it was opened
};

// 0 with the whole file in `image`, or kLoadCannotOpen, kLoadBadLength, kLoadNoPathOrNoMemory
// (no memory for the image) or kLoadNotAZip; `image` holds no bytes then.
std::int32_t ReadArchiveImage(const wchar_t* path, ArchiveImage& image);

}  // namespace vextor::zipwalk

#endif
