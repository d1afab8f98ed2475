// The walker's thread work: loading the image, the walk with its message polling, and the
// events that print entries and write the listing.
#include "zipwalk/zip_vextor.h"

#include <cstdio>
#include <cwchar>
#include <exception>
#include <memory>
#include <new>
#include <string>

#include "foundation/nuvo_string.h"
#include "foundation/scoped_handle.h"
#include "rules/listing/listing_line.h"
#include "rules/zip/dos_date_time.h"
#include "rules/zip/zip_bytes.h"
#include "rules/zip/zip_walk.h"
#include "zipwalk/entry_listing.h"

namespace vextor::zipwalk {

namespace {

constexpr DWORD kSleepPerMessageMs = 10;

const wchar_t* TextOf(const Nuvo::String& text) {
    return text.Text() != nullptr ? text.Text() : L"";
}

}  // namespace

class ZipVextor::WalkEvents final : public rules::ZipWalkEvents {
public:
    explicit WalkEvents(ZipVextor& walker) : walker_(walker) {}
    bool ContinueWalk() override { return walker_.PollMessages(); }
    void OnCentralEntry(const rules::ZipCentralEntry& entry) override {
        walker_.ReportEntry(entry);
    }
    void OnEndOfCentralDirectory() override { std::printf("Completed\n"); }

private:
    ZipVextor& walker_;
};

ZipVextor::ZipVextor(std::shared_ptr<EntryListing> listing) : listing_(std::move(listing)) {}

ZipVextor::~ZipVextor() = default;

// Every refusal leaves the walker as it was: a second load that fails keeps the first image
// and its bounds.
std::int32_t ZipVextor::LoadArchive(const wchar_t* path) {
    if (path == nullptr) return kLoadNoPathOrNoMemory;
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return kLoadNoSuchFile;
    ArchiveImage image;
    const std::int32_t loaded = ReadArchiveImage(path, image);
    archiveLength_ = image.length;
    if (loaded != 0) return loaded;
    image_ = std::move(image.bytes);
    cursor_ = image_.get();
    imageEnd_ = image_.get() + image.size;
    return 0;
}

void ZipVextor::Run() {
    // This thread's exception state, which the run-time allocates at its first use and,
    // failing that, ends the process: made now, before the walk can run out of memory. (The
    // rest of ReadyForExceptions is left to the first throw: it needs a DuplicateHandle that
    // would then be one more call that ends the process when it fails.)
    static_cast<void>(std::uncaught_exceptions());
    try {
        WalkEvents events(*this);
        rules::WalkZipRecords(cursor_, imageEnd_, walking_, events);
        // A cancelled walk's lines are not all the archive's either.
        if (cancelled_) listing_->MarkWalkCutShort();
    } catch (...) {
        // No memory for a name or a string: the walk ends at this entry, and the entries
        // reported so far stand; the owner of the listing learns that they are not all.
        listing_->MarkWalkCutShort();
    }
    delete this;
}

bool ZipVextor::PollMessages() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        Sleep(kSleepPerMessageMs);
        // The walk ends here: what is still queued dies with the thread, however much keeps
        // coming.
        if (message.message == MSG_WALK_CANCEL) {
            cancelled_ = true;
            return false;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return true;
}

void ZipVextor::ReportEntry(const rules::ZipCentralEntry& entry) {
    const std::string name(entry.name, entry.nameLength);
    char dateText[rules::kDateTextBytes] = {};
    rules::FormatDosDateTime(entry.modificationDate, entry.modificationTime, dateText);
    const Nuvo::String wideDate(dateText);
    const Nuvo::String wideName(name.c_str());
    if (entry.isDirectory) {
        listing_->NoteFolderEntry();
        OnDirectoryEntry(TextOf(wideName), TextOf(wideDate));
    } else {
        OnFileEntry(TextOf(wideName), entry.encrypted, TextOf(wideDate), entry.uncompressedSize,
                    entry.compressedSize);
    }
}

// Each line is composed first and handed to the run-time in one call: printed through the
// format directly, mingw's stdio puts it out unit by unit, and standard output on a character
// device (the null device, a console) is unbuffered, so that every unit is a system call.
void ZipVextor::OnFileEntry(const wchar_t* name, bool encrypted, const wchar_t* dateText,
                            std::uint32_t uncompressedSize, std::uint32_t /*compressedSize*/) {
    wchar_t line[rules::kListingLineUnits];
    const std::size_t units =
        rules::ComposeListingLine(line, name, encrypted, dateText, uncompressedSize);
    if (units == 0) {
        // Too long for the listing; standard output still gets it in full.
        std::fputws(rules::FileEntryText(name, encrypted, dateText, uncompressedSize).c_str(),
                    stdout);
        return;
    }
    std::fputws(line, stdout);
    listing_->AppendLine(line, units);
}

void ZipVextor::OnDirectoryEntry(const wchar_t* name, const wchar_t* dateText) {
    std::fputws(rules::DirectoryEntryText(name, dateText).c_str(), stdout);
}

}  // namespace vextor::zipwalk
