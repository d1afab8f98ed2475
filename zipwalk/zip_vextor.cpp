// The walker's thread work: loading the image, the walk with its message polling, and the
// events that print entries and write the listing.
#include "zipwalk/zip_vextor.h"

#include <io.h>
#include <share.h>

#include <cstdio>
#include <cwchar>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "foundation/nuvo_string.h"
#include "foundation/scoped_handle.h"
#include "rules/listing/listing_line.h"
#include "rules/path_limits.h"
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

ZipVextor::ZipVextor(EntryListing* listing) : listing_(listing) {}

ZipVextor::~ZipVextor() = default;

// Every refusal leaves the walker as it was: a second load that fails keeps the first image,
// its bounds and its path.
std::int32_t ZipVextor::LoadArchive(const wchar_t* path) {
    if (path == nullptr) return kLoadNoPathOrNoMemory;
    if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES) return kLoadNoSuchFile;
    // Others may read the archive while it is loaded, but not change it.
    const Nuvo::ScopedStream stream(_wfsopen(path, L"rb", _SH_DENYWR));
    if (!stream.IsValid()) return kLoadCannotOpen;
    // Only a file is read: a device or a pipe opens at once, but its read may never return.
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream.Get())))) !=
        FILE_TYPE_DISK) {
        return kLoadCannotOpen;
    }

    const long long length = _filelengthi64(_fileno(stream.Get()));
    if (length < static_cast<long long>(rules::kSignatureBytes) ||
        length > rules::kMaxArchiveBytes) {
        return kLoadBadLength;
    }
    const std::size_t size = static_cast<std::size_t>(length);
    std::unique_ptr<unsigned char[]> image(new (std::nothrow) unsigned char[size]);
    if (image == nullptr) return kLoadNoPathOrNoMemory;

    // Only what was read is walked, should the file give fewer bytes than it measured.
    const std::size_t read = std::fread(image.get(), 1, size, stream.Get());
    if (read < rules::kSignatureBytes ||
        rules::le32(image.get()) != rules::kLocalFileHeaderSignature) {
        return kLoadNotAZip;
    }

    // A path that does not fit is not kept cut short: a listing named after a shortened path
    // would lie beside some other file. Nor is an earlier load's path kept for this image.
    const std::size_t pathUnits = std::wcslen(path);
    if (pathUnits < rules::kPathBufferUnits) {
        std::wmemcpy(archivePath_, path, pathUnits + 1);
    } else {
        archivePath_[0] = L'\0';
    }
    image_ = std::move(image);
    cursor_ = image_.get();
    imageEnd_ = image_.get() + read;
    return 0;
}

void ZipVextor::Run() {
    EntryListing* const given = listing_;
    try {
        std::optional<EntryListing> ownListing;
        if (listing_ == nullptr) {
            ownListing.emplace(archivePath_, EntryListing::OnClose::Keep);
            listing_ = &*ownListing;
        }
        WalkEvents events(*this);
        rules::WalkZipRecords(cursor_, imageEnd_, walking_, events);
        listing_ = nullptr;
    } catch (...) {
        // No memory for a name or a string: the walk ends at this entry, and the entries
        // reported so far stand; the owner of the listing learns that they are not all.
        if (given != nullptr) given->MarkWalkCutShort();
    }
    delete this;
}

bool ZipVextor::PollMessages() {
    bool carryOn = true;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        Sleep(kSleepPerMessageMs);
        if (message.message == MSG_WALK_CANCEL) carryOn = false;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return carryOn;
}

void ZipVextor::ReportEntry(const rules::ZipCentralEntry& entry) {
    const std::string name(entry.name, entry.nameLength);
    char dateText[rules::kDateTextBytes] = {};
    rules::FormatDosDateTime(entry.modificationDate, entry.modificationTime, dateText);
    const Nuvo::String wideDate(dateText);
    const Nuvo::String wideName(name.c_str());
    if (entry.isDirectory) {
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
    if (listing_ != nullptr) listing_->AppendLine(line, units);
}

void ZipVextor::OnDirectoryEntry(const wchar_t* name, const wchar_t* dateText) {
    std::fputws(rules::DirectoryEntryText(name, dateText).c_str(), stdout);
}

}  // namespace vextor::zipwalk
