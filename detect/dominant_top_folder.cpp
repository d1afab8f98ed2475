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

// How long a walker that was asked to stop may take to end, once waiting on it has failed.
constexpr ULONGLONG kCancelledWalkEndMs = 10000;

// True once the walker's thread has ended. A wait that fails says nothing of the thread, so
// the walker is asked to stop and its end is told by its exit code. Should that fail too, or
// not come in time, the caller gives up; the walker holds the listing until it ends.
bool WalkerEnded(HANDLE thread, DWORD threadId) {
    if (WaitForSingleObject(thread, INFINITE) == WAIT_OBJECT_0) return true;
    const ULONGLONG deadline = GetTickCount64() + kCancelledWalkEndMs;
    // Its queue exists only from its first look at it; until then, the post is tried again.
    bool asked = false;
    for (;;) {
        DWORD exitCode = 0;
        if (!GetExitCodeThread(thread, &exitCode)) return false;
        if (exitCode != STILL_ACTIVE) return true;
        if (GetTickCount64() >= deadline) return false;
        if (!asked) asked = PostThreadMessageW(threadId, zipwalk::MSG_WALK_CANCEL, 0, 0) != FALSE;
        Sleep(1);
    }
}

// Runs the walk to its end. False when no walk ran or its end could not be seen (the walker
// could not be made or started, refused the archive, or could not be waited for).
bool WalkArchive(const wchar_t* archivePath,
                 const std::shared_ptr<zipwalk::EntryListing>& listing) {
    std::unique_ptr<zipwalk::ZipVextor> walker(new zipwalk::ZipVextor(listing));
    if (walker->LoadArchive(archivePath) != 0) return false;
    Nuvo::ScopedHandle finished;
    // A walker whose thread the system does not make is still ours, and goes with this scope.
    const DWORD threadId = walker->Start(finished);
    if (threadId == Nuvo::Thread::kNotStarted) return false;
    // From Start on the walker belongs to its thread, which deletes it.
    walker.release();
    return WalkerEnded(finished.Get(), threadId);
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

// The archive's own presence is checked once, by LoadArchive: a vanished archive is refused
// there as it would be here.
rules::TopFolderElection FindDominantTopFolder(const wchar_t* archivePath, wchar_t* folderName) {
    constexpr rules::TopFolderElection kNotWalked = rules::TopFolderElection::NotWalked;
    if (archivePath == nullptr || folderName == nullptr) return kNotWalked;
    wchar_t listingName[rules::kListingNameUnits];
    if (!rules::FormListingName(archivePath, listingName)) return kNotWalked;
    try {
        // Declared before the listing, so that the listing is gone before the name is free,
        // unless a walker that could not be waited for still holds it.
        const PackageLock lock(listingName);
        if (GetFileAttributesW(listingName) != INVALID_FILE_ATTRIBUTES) return kNotWalked;
        // Shared with the walker: whichever of the two lets go last closes and deletes it.
        const auto listing = std::make_shared<zipwalk::EntryListing>(listingName);
        if (!WalkArchive(archivePath, listing)) return kNotWalked;
        return Elect(*listing, folderName);
    } catch (...) {
        // No memory or no thread: nothing known, with everything released on the way out.
        return kNotWalked;
    }
}

}  // namespace vextor::detect
