// The ZIP walker: a thread that reads an archive into memory, walks its records and reports
// every central directory entry, then destroys its own object on its own thread. Everything
// the thread needs is made before it starts, so that it allocates nothing and throws nothing:
// a thread's first exception makes run-time state of its own, and ends the process when
// memory has run out.
#ifndef VEXTOR_ZIPWALK_ZIP_VEXTOR_H
#define VEXTOR_ZIPWALK_ZIP_VEXTOR_H

#include <cstdint>
#include <memory>

#include "foundation/thread.h"
#include "zipwalk/archive_image.h"

namespace vextor::rules {
struct ZipCentralEntry;
}  // namespace vextor::rules

namespace vextor::zipwalk {

class EntryListing;

// A thread message that ends a walk at its next record.
constexpr UINT MSG_WALK_CANCEL = 3032;

class ZipVextor : public Nuvo::Thread {
public:
    // Always made with new: Run ends with delete this. The lines of the file entries go to
    // `listing`, which the walker holds until it is destroyed, so that an owner who stops
    // waiting for the walk may let go of it at any time.
    explicit ZipVextor(std::shared_ptr<EntryListing> listing);
    ~ZipVextor() override;
    ZipVextor(const ZipVextor&) = delete;
    ZipVextor& operator=(const ZipVextor&) = delete;

    // Before Start: 0, or one of the kLoad codes. A refused load changes nothing, so a second
    // load that fails leaves the first one's archive to be walked. The walk's text buffers
    // are made here too (kLoadNoPathOrNoMemory without memory for them).
    std::int32_t LoadArchive(const wchar_t* path);
    // The archive's length as the last load measured it; -1 when no load got that far.
    long long ArchiveLength() const { return archiveLength_; }

    void Run() override;

    // One call per central directory entry, on the walker's thread; the texts are valid for
    // the call only. The file event prints the entry and appends its listing line; the
    // directory event prints it only. False ends the walk there, cut short.
    virtual bool OnFileEntry(const wchar_t* name, bool encrypted, const wchar_t* dateText,
                             std::uint32_t uncompressedSize, std::uint32_t compressedSize);
    virtual bool OnDirectoryEntry(const wchar_t* name, const wchar_t* dateText);

private:
    class WalkEvents;

    // Empties the thread's queue; false, and the walk marked cancelled, when a MSG_WALK_CANCEL
    // was among its messages.
    bool PollMessages();
    // False when the entry could not be reported: the walk ends, cut short.
    bool ReportEntry(const rules::ZipCentralEntry& entry);

    std::unique_ptr<unsigned char[]> image_;
    std::unique_ptr<wchar_t[]> nameText_;   // an entry's name, widened
    std::unique_ptr<wchar_t[]> entryText_;  // the standard output line of a long name
    const unsigned char* cursor_ = nullptr;
    const unsigned char* imageEnd_ = nullptr;
    bool walking_ = false;
    bool cancelled_ = false;
    long long archiveLength_ = -1;
    bool entryFailed_ = false;
    std::shared_ptr<EntryListing> listing_;
};

}  // namespace vextor::zipwalk

#endif
