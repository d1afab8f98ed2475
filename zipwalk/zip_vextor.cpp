// The walker's thread work: loading the image, the walk with its message polling, and the
// events that print entries and write the listing.
#include "zipwalk/zip_vextor.h"

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

#include "rules/listing/listing_line.h"
#include "rules/zip/dos_date_time.h"
#include "rules/zip/zip_bytes.h"
#include "rules/zip/zip_walk.h"
#include "zipwalk/entry_listing.h"

namespace vextor::zipwalk {

namespace {

constexpr DWORD kSleepPerMessageMs = 10;

// A name's field has 16 bits, and a byte widens to one unit at most in every code page.
constexpr std::size_t kNameUnits = 0xFFFF + 1;
constexpr std::size_t kEntryTextUnits = rules::EntryTextUnits(kNameUnits, rules::kDateTextBytes);

}  // namespace

class ZipVextor::WalkEvents final : public rules::ZipWalkEvents {
public:
    explicit WalkEvents(ZipVextor& walker) : walker_(walker) {}
    bool ContinueWalk() override { return !walker_.entryFailed_ && walker_.PollMessages(); }
    void OnCentralEntry(const rules::ZipCentralEntry& entry) override {
        if (!walker_.ReportEntry(entry)) walker_.entryFailed_ = true;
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
    if (nameText_ == nullptr) nameText_.reset(new (std::nothrow) wchar_t[kNameUnits]);
    if (entryText_ == nullptr) entryText_.reset(new (std::nothrow) wchar_t[kEntryTextUnits]);
    if (nameText_ == nullptr || entryText_ == nullptr) return kLoadNoPathOrNoMemory;
    image_ = std::move(image.bytes);
    cursor_ = image_.get();
    imageEnd_ = image_.get() + image.size;
    return 0;
}

// Nothing here throws: an entry that cannot be reported ends the walk at that entry, and the
// entries reported so far stand; the owner of the listing learns that they are not all, as for
// a cancelled walk.
void ZipVextor::Run() {
    WalkEvents events(*this);
    rules::WalkZipRecords(cursor_, imageEnd_, walking_, events);
    if (cancelled_ || entryFailed_) listing_->MarkWalkCutShort();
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

// The name is widened through the ANSI code page up to its first NUL byte, if it has one; the
// date is ASCII, the same in every code page.
bool ZipVextor::ReportEntry(const rules::ZipCentralEntry& entry) {
    const void* nul = std::memchr(entry.name, 0, entry.nameLength);
    const std::size_t bytes =
        nul != nullptr ? static_cast<const char*>(nul) - entry.name : entry.nameLength;
    if (bytes >= kNameUnits) return false;
    int units = 0;
    if (bytes > 0) {
        units = MultiByteToWideChar(CP_ACP, 0, entry.name, static_cast<int>(bytes), nameText_.get(),
                                    static_cast<int>(kNameUnits - 1));
        if (units <= 0) return false;
    }
    nameText_[units] = L'\0';
    char dateText[rules::kDateTextBytes] = {};
    rules::FormatDosDateTime(entry.modificationDate, entry.modificationTime, dateText);
    wchar_t wideDate[rules::kDateTextBytes];
    for (std::size_t i = 0; i < sizeof dateText; ++i) {
        wideDate[i] = static_cast<unsigned char>(dateText[i]);
    }
    wideDate[rules::kDateTextBytes - 1] = L'\0';
    if (entry.isDirectory) {
        listing_->NoteFolderEntry();
        return OnDirectoryEntry(nameText_.get(), wideDate);
    }
    return OnFileEntry(nameText_.get(), entry.encrypted, wideDate, entry.uncompressedSize,
                       entry.compressedSize);
}

// Each line is composed first and handed to the run-time in one call: printed through the
// format directly, mingw's stdio puts it out unit by unit, and standard output on a character
// device (the null device, a console) is unbuffered, so that every unit is a system call.
bool ZipVextor::OnFileEntry(const wchar_t* name, bool encrypted, const wchar_t* dateText,
                            std::uint32_t uncompressedSize, std::uint32_t /*compressedSize*/) {
    wchar_t line[rules::kListingLineUnits];
    const std::size_t units =
        rules::ComposeListingLine(line, name, encrypted, dateText, uncompressedSize);
    if (units == 0) {
        // Too long for the listing; standard output still gets it in full.
        if (rules::ComposeFileEntryText(entryText_.get(), kEntryTextUnits, name, encrypted,
                                        dateText, uncompressedSize) == 0) {
            return false;
        }
        std::fputws(entryText_.get(), stdout);
        return true;
    }
    std::fputws(line, stdout);
    listing_->AppendLine(line, units);
    return true;
}

bool ZipVextor::OnDirectoryEntry(const wchar_t* name, const wchar_t* dateText) {
    if (rules::ComposeDirectoryEntryText(entryText_.get(), kEntryTextUnits, name, dateText) == 0) {
        return false;
    }
    std::fputws(entryText_.get(), stdout);
    return true;
}

}  // namespace vextor::zipwalk
