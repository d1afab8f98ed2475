// The walk and the election: the listing's name is locked across threads and processes, the
// listing created exclusively by the walk, read back through our own handle and deleted when
// that handle closes.
#include "detect/dominant_top_folder.h"

#include <cwchar>
#include <memory>
#include <string>
#include <string_view>

#include "detect/package_lock.h"
#include "foundation/scoped_handle.h"
#include "rules/listing/listing_decode.h"
#include "rules/listing/listing_name.h"
#include "rules/listing/top_folder_vote.h"
#include "zipwalk/entry_listing.h"
#include "zipwalk/zip_vextor.h"

namespace vextor::detect {

namespace {

// Runs the walk to its end. False when no walk ran (the walker could not be made, refused the
// archive, or no handle to wait on could be had); the walker is then destroyed unstarted.
bool WalkArchive(const wchar_t* archivePath, zipwalk::EntryListing& listing) {
    std::unique_ptr<zipwalk::ZipVextor> walker(new zipwalk::ZipVextor(&listing));
    if (walker->LoadArchive(archivePath) != 0) return false;
    Nuvo::ScopedHandle finished;
    if (!DuplicateHandle(GetCurrentProcess(), walker->Handle(), GetCurrentProcess(),
                         finished.Receive(), SYNCHRONIZE, FALSE, 0)) {
        return false;
    }
    // From Start on the walker belongs to its thread, which deletes it.
    walker.release()->Start();
    WaitForSingleObject(finished.Get(), INFINITE);
    return true;
}

rules::TopFolderElection Elect(zipwalk::EntryListing& listing, wchar_t* folderName) {
    if (listing.WalkCutShort()) return rules::TopFolderElection::NotWalked;
    // A walk with no file entry makes no listing; one the folder refused has lost every line.
    if (listing.GetState() == zipwalk::EntryListing::State::NotCreated) {
        return rules::TopFolderElection::NoneElected;
    }
    std::string bytes;
    if (!listing.ReadBack(bytes)) return rules::TopFolderElection::NotWalked;
    const std::wstring text = rules::DecodeListingBytes(
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    std::wstring_view elected;
    // A candidate is shorter than its line, which has at most 259 units.
    if (!rules::ElectTopFolder(text, elected) || elected.size() >= kFolderNameUnits) {
        return rules::TopFolderElection::NoneElected;
    }
    std::wmemcpy(folderName, elected.data(), elected.size());
    folderName[elected.size()] = L'\0';
    return rules::TopFolderElection::Elected;
}

}  // namespace

rules::TopFolderElection FindDominantTopFolder(const wchar_t* archivePath, wchar_t* folderName) {
    constexpr rules::TopFolderElection kNotWalked = rules::TopFolderElection::NotWalked;
    if (archivePath == nullptr || folderName == nullptr) return kNotWalked;
    if (GetFileAttributesW(archivePath) == INVALID_FILE_ATTRIBUTES) return kNotWalked;
    wchar_t listingName[rules::kListingNameUnits];
    if (!rules::FormListingName(archivePath, listingName)) return kNotWalked;
    try {
        // Declared before the listing, so that the listing is gone before the name is free.
        const PackageLock lock(listingName);
        if (GetFileAttributesW(listingName) != INVALID_FILE_ATTRIBUTES) return kNotWalked;
        zipwalk::EntryListing listing(archivePath, zipwalk::EntryListing::OnClose::Delete);
        if (!WalkArchive(archivePath, listing)) return kNotWalked;
        return Elect(listing, folderName);
    } catch (...) {
        // No memory or no thread: nothing known, with everything released on the way out.
        return kNotWalked;
    }
}

}  // namespace vextor::detect
