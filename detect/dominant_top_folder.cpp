// The walk and the election: the listing's name is locked across threads and processes, the
// listing created exclusively by the walk, read back through our own handle and deleted when
// that handle closes.
#include "detect/dominant_top_folder.h"

#include <cwchar>
#include <memory>
#include <string>
#include <string_view>

#include "detect/package_lock.h"
#include "rules/top_folder_vote.h"
#include "foundation/scoped_handle.h"
#include "zipwalk/entry_listing.h"
#include "rules/listing_decode.h"
#include "rules/listing_name.h"
#include "zipwalk/zip_vextor.h"

namespace {

// Runs the walk to its end. False when no walk ran (the walker could not be made, refused the
// archive, or no handle to wait on could be had); the walker is then destroyed unstarted.
bool WalkArchive(const wchar_t* archivePath, EntryListing& listing) {
    std::unique_ptr<ZipVextor> walker(new ZipVextor(&listing));
    if (walker->LoadArchive(archivePath) != 0) return false;
    HANDLE duplicate = nullptr;
    if (!DuplicateHandle(GetCurrentProcess(), walker->Handle(), GetCurrentProcess(), &duplicate,
                         SYNCHRONIZE, FALSE, 0)) {
        return false;
    }
    const ScopedHandle finished(duplicate);
    // From Start on the walker belongs to its thread, which deletes it.
    walker.release()->Start();
    WaitForSingleObject(finished.Get(), INFINITE);
    return true;
}

bool Elect(EntryListing& listing, wchar_t* folderName) {
    std::string bytes;
    if (!listing.ReadBack(bytes) || bytes.empty()) return false;
    const std::wstring text =
        DecodeListingBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    std::wstring_view elected;
    if (!ElectTopFolder(text, elected)) return false;
    // A candidate is shorter than its line, which has at most 259 units.
    if (elected.size() >= kFolderNameUnits) return false;
    std::wmemcpy(folderName, elected.data(), elected.size());
    folderName[elected.size()] = L'\0';
    return true;
}

}  // namespace

bool FindDominantTopFolder(const wchar_t* archivePath, wchar_t* folderName) {
    if (archivePath == nullptr || folderName == nullptr) return false;
    if (GetFileAttributesW(archivePath) == INVALID_FILE_ATTRIBUTES) return false;
    wchar_t listingName[kListingNameUnits];
    if (!FormListingName(archivePath, listingName)) return false;
    try {
        // Declared before the listing, so that the listing is gone before the name is free.
        const PackageLock lock(listingName);
        if (GetFileAttributesW(listingName) != INVALID_FILE_ATTRIBUTES) return false;
        EntryListing listing(archivePath, EntryListing::OnClose::Delete);
        if (!WalkArchive(archivePath, listing)) return false;
        return Elect(listing, folderName);
    } catch (...) {
        // No memory or no thread: undecided, with everything released on the way out.
        return false;
    }
}
