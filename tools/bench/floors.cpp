// The floors: the same Win32 and run-time calls the classifiers make, without the decisions.
// A package's floor writes and reads its listing through the component's own EntryListing
// and composes its lines with the component's own line rules, so that it does that work as
// the component does.
#include "tools/bench/floors.h"

#include <io.h>
#include <process.h>
#include <share.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "detect/package_lock.h"
#include "foundation/scoped_handle.h"
#include "foundation/win32.h"
#include "rules/listing/listing_line.h"
#include "rules/listing/listing_name.h"
#include "rules/path_limits.h"
#include "rules/zip/dos_date_time.h"
#include "rules/zip/zip_walk.h"
#include "zipwalk/archive_image.h"
#include "zipwalk/entry_listing.h"

namespace vextor::bench {

namespace {

constexpr DWORD kHeadBytes = 4096;
constexpr std::uint32_t kCompoundBytes = 10485760;

Nuvo::ScopedHandle OpenShared(const std::wstring& path) {
    return Nuvo::ScopedHandle(CreateFileW(path.c_str(), GENERIC_READ,
                                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

// As the walker loads it, with the walker's own reader.
zipwalk::ArchiveImage ReadArchive(const std::wstring& path) {
    zipwalk::ArchiveImage image;
    zipwalk::ReadArchiveImage(path.c_str(), image);
    return image;
}

class RecordingEvents final : public rules::ZipWalkEvents {
public:
    explicit RecordingEvents(PackageWalk& walk) : walk_(walk) {}
    bool ContinueWalk() override {
        ++walk_.iterations;
        return true;
    }
    void OnCentralEntry(const rules::ZipCentralEntry& entry) override {
        PackageEntry recorded;
        recorded.name.assign(entry.name, entry.nameLength);
        recorded.isDirectory = entry.isDirectory;
        recorded.encrypted = entry.encrypted;
        recorded.date = entry.modificationDate;
        recorded.time = entry.modificationTime;
        recorded.uncompressedSize = entry.uncompressedSize;
        walk_.entries.push_back(std::move(recorded));
    }
    void OnEndOfCentralDirectory() override { walk_.completed = true; }

private:
    PackageWalk& walk_;
};

// Narrow text widened through the ANSI code page, as the walker widens names and dates.
std::wstring WidenAnsi(const char* text, std::size_t bytes) {
    std::wstring wide(bytes + 1, L'\0');
    const int units = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(bytes + 1), &wide[0],
                                          static_cast<int>(wide.size()));
    wide.resize(units > 0 ? static_cast<std::size_t>(units) - 1 : 0);
    return wide;
}

// The walker's thread work, without the walk's decisions: a look at the queue per iteration,
// and per entry its date text, its line on standard output and, for a file, in the listing.
struct WalkerWork {
    const PackageWalk* walk;
    zipwalk::EntryListing* listing;
};

unsigned __stdcall DoWalkerWork(void* context) {
    const WalkerWork& work = *static_cast<const WalkerWork*>(context);
    MSG message;
    for (std::size_t i = 0; i < work.walk->iterations; ++i) {
        PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);
    }
    for (const PackageEntry& entry : work.walk->entries) {
        char date[rules::kDateTextBytes] = {};
        rules::FormatDosDateTime(entry.date, entry.time, date);
        const std::wstring dateText = WidenAnsi(date, std::strlen(date));
        const std::wstring name = WidenAnsi(entry.name.data(), entry.name.size());
        if (entry.isDirectory) {
            std::fputws(rules::DirectoryEntryText(name.c_str(), dateText.c_str()).c_str(), stdout);
            continue;
        }
        wchar_t line[rules::kListingLineUnits];
        const std::size_t units = rules::ComposeListingLine(
            line, name.c_str(), entry.encrypted, dateText.c_str(), entry.uncompressedSize);
        if (units == 0) {
            std::fputws(rules::FileEntryText(name.c_str(), entry.encrypted, dateText.c_str(),
                                             entry.uncompressedSize)
                            .c_str(),
                        stdout);
            continue;
        }
        std::fputws(line, stdout);
        work.listing->AppendLine(line, units);
    }
    if (work.walk->completed) std::printf("Completed\n");
    return 0;
}

// Created running and waited for on the handle its creation answered, as the walker's owner
// does.
void RunWalkerWork(WalkerWork& work) {
    const Nuvo::ScopedHandle thread(
        reinterpret_cast<HANDLE>(_beginthreadex(nullptr, 0, DoWalkerWork, &work, 0, nullptr)));
    if (thread.IsValid()) WaitForSingleObject(thread.Get(), INFINITE);
}

}  // namespace

void HeadFloor(const std::wstring& path) {
    unsigned char head[kHeadBytes];
    const Nuvo::ScopedHandle file = OpenShared(path);
    DWORD read = 0;
    if (file.IsValid()) ReadFile(file.Get(), head, sizeof head, &read, nullptr);
}

void CompoundDesignFloor(const std::wstring& path, bool freshBlock) {
    static const std::unique_ptr<unsigned char[]> warmBlock(new unsigned char[kCompoundBytes]());
    HeadFloor(path);
    const Nuvo::ScopedHandle file = OpenShared(path);
    LARGE_INTEGER size;
    if (!file.IsValid() || !GetFileSizeEx(file.Get(), &size)) return;
    const DWORD blockBytes =
        size.QuadPart < kCompoundBytes ? static_cast<DWORD>(size.QuadPart) : kCompoundBytes;
    std::unique_ptr<unsigned char[]> freshOne;
    if (freshBlock) {
        freshOne.reset(new (std::nothrow) unsigned char[blockBytes]);
        if (!freshOne) return;
    }
    DWORD read = 0;
    ReadFile(file.Get(), freshBlock ? freshOne.get() : warmBlock.get(), blockBytes, &read, nullptr);
}

PackageWalk FindPackageWalk(const std::wstring& path) {
    PackageWalk walk;
    const zipwalk::ArchiveImage image = ReadArchive(path);
    if (image.size == 0) return walk;
    const unsigned char* cursor = image.bytes.get();
    bool walking = false;
    RecordingEvents events(walk);
    rules::WalkZipRecords(cursor, image.bytes.get() + image.size, walking, events);
    return walk;
}

void PackageDesignFloor(const std::wstring& path, const PackageWalk& walk) {
    HeadFloor(path);
    wchar_t listingName[rules::kListingNameUnits];
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES ||
        !rules::FormListingName(path.c_str(), listingName) ||
        GetFileAttributesW(listingName) != INVALID_FILE_ATTRIBUTES ||
        GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        return;
    }
    zipwalk::EntryListing listing(listingName);
    const zipwalk::ArchiveImage image = ReadArchive(path);
    WalkerWork work{&walk, &listing};
    RunWalkerWork(work);
    std::string bytes;
    listing.ReadBack(bytes);
}

void PackageLockCost(const std::wstring& path) {
    wchar_t listingName[rules::kListingNameUnits];
    if (rules::FormListingName(path.c_str(), listingName)) {
        const detect::PackageLock lock(listingName);
    }
}

}  // namespace vextor::bench
