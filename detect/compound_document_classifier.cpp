// The compound-document classifier: one open, one size query, then the first min(size, 10 MiB)
// bytes read a chunk at a time, each chunk searched for the stream names while it is still in
// the cache. One read into a block of 10 MiB would cost a fresh block's page faults on every
// call and a second trip through memory for the search; a chunk of 64 KiB stays in the
// cache, and in the heap's reuse, from one call to the next.
#include "detect/compound_document_classifier.h"

#include <algorithm>
#include <memory>
#include <new>

#include "detect/file_access.h"
#include "rules/compound/stream_name_search.h"

namespace vextor::detect {

CompoundSearch SearchCompoundDocument(const wchar_t* path) {
    constexpr CompoundSearch kNotRead = {false, 0, 0, {}};
    Nuvo::ScopedHandle file = OpenForReading(path);
    if (!file.IsValid()) return kNotRead;

    // The whole 64-bit size: the low half alone would cut a file of 4 GiB and more short.
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.Get(), &size)) return kNotRead;
    const std::uint32_t searchBytes = size.QuadPart < rules::kCompoundSearchBytes
                                          ? static_cast<std::uint32_t>(size.QuadPart)
                                          : rules::kCompoundSearchBytes;

    const std::uint32_t chunkBytes = std::min(searchBytes, kCompoundReadChunkBytes);
    const std::unique_ptr<unsigned char[]> chunk(new (std::nothrow) unsigned char[chunkBytes]);
    if (!chunk) return kNotRead;
    rules::StreamNameScan scan;
    std::uint32_t done = 0;
    // Until the limit, or until a read fails or gives nothing (the file has become shorter).
    while (done < searchBytes) {
        DWORD count = 0;
        if (!ReadFile(file.Get(), chunk.get(), std::min(chunkBytes, searchBytes - done), &count,
                      nullptr) ||
            count == 0) {
            break;
        }
        scan.Feed(chunk.get(), count);
        done += count;
    }
    if (done == 0) return kNotRead;
    CompoundSearch search = {true, done, scan.Found(), {}};
    std::copy(scan.FirstAt(), scan.FirstAt() + rules::kStreamNameCount, search.firstAt);
    return search;
}

FileTypeCode ClassifyCompoundDocument(const wchar_t* path, CompoundStep* step) {
    const CompoundSearch search = SearchCompoundDocument(path);
    const FileTypeCode code =
        search.read ? rules::DecideCompoundDocument(search.namesFound) : FT_XLS_DOC_OLD;
    if (step != nullptr) {
        step->read = search.read;
        step->bytesSearched = search.bytesSearched;
        step->namesFound = search.namesFound;
        step->encrypted = (search.namesFound & rules::kEncryptedPackageBit) != 0;
        std::copy(search.firstAt, search.firstAt + rules::kStreamNameCount, step->firstAt);
        step->code = code;
    }
    return code;
}

}  // namespace vextor::detect
