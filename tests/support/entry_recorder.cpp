// The recorder of a walk's reports.
#include "tests/support/entry_recorder.h"

namespace vextor::rules {

void EntryRecorder::WatchImage(const unsigned char* begin, const unsigned char* end) {
    imageBegin_ = begin;
    imageEnd_ = end;
}

// Questions are counted even when the answer is to stop. With answersTrue at 2 the answers are
// true, true, false.
bool EntryRecorder::ContinueWalk() { return ++questions <= answersTrue; }

void EntryRecorder::OnCentralEntry(const ZipCentralEntry& entry) {
    const auto* name = reinterpret_cast<const unsigned char*>(entry.name);
    // The length is compared with the room left, so no pointer past the image is formed: in an
    // image of 100 bytes, a name at 90 may have 10 bytes but not 11. Without a watched image every
    // name passes.
    const bool inside = entry.nameLength == 0 || imageBegin_ == nullptr ||
                        (name >= imageBegin_ && name <= imageEnd_ &&
                         entry.nameLength <= static_cast<std::size_t>(imageEnd_ - name));
    // A name outside the image is not read at all.
    const std::size_t copied = inside ? entry.nameLength : 0;
    entries.push_back({std::string(entry.name, copied), entry.isDirectory, entry.encrypted,
                       entry.modificationDate, entry.modificationTime, entry.uncompressedSize,
                       entry.compressedSize});
    const std::string& kept = entries.back().name;
    // An entry counts once, however many promises it breaks.
    if (!inside || kept.find('\0') != std::string::npos ||
        entry.isDirectory != (!kept.empty() && kept.back() == '/')) {
        ++brokenEntries;
    }
}

void EntryRecorder::OnEndOfCentralDirectory() { ++ends; }

std::vector<std::string> EntryRecorder::Names() const {
    std::vector<std::string> names;
    for (const RecordedEntry& entry : entries) names.push_back(entry.name);
    return names;
}

}  // namespace vextor::rules
