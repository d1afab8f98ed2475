// Records what a record walk reports, for the tests and the fuzzer that check the walk: each
// central entry with its name copied out, the end records, and the walk's questions.
#ifndef VEXTOR_TESTS_SUPPORT_ENTRY_RECORDER_H
#define VEXTOR_TESTS_SUPPORT_ENTRY_RECORDER_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/zip/zip_walk.h"

namespace vextor::rules {

struct RecordedEntry {
    std::string name;
    bool isDirectory;
    bool encrypted;
    std::uint16_t date;
    std::uint16_t time;
    std::uint32_t uncompressedSize;
    std::uint32_t compressedSize;
};

class EntryRecorder final : public ZipWalkEvents {
public:
    // The walk's image: every name reported must lie inside it.
    void WatchImage(const unsigned char* begin, const unsigned char* end);

    bool ContinueWalk() override;
    void OnCentralEntry(const ZipCentralEntry& entry) override;
    void OnEndOfCentralDirectory() override;

    std::vector<std::string> Names() const;

    // Questions up to this many are answered "go on"; later ones "stop".
    std::size_t answersTrue = static_cast<std::size_t>(-1);
    std::size_t questions = 0;
    std::vector<RecordedEntry> entries;
    int ends = 0;
    // Entries that break what the walk promises of a name: inside the image, free of zero
    // bytes, and a directory exactly when it ends in "/".
    std::size_t brokenEntries = 0;

private:
    const unsigned char* imageBegin_ = nullptr;
    const unsigned char* imageEnd_ = nullptr;
};

}  // namespace vextor::rules

#endif
