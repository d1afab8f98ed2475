// The walk and the election: the listing's name is locked across threads and processes, the
// listing created exclusively by the walk, read back through our own handle and deleted when
// that handle closes.
#include "detect/dominant_top_folder.h"

#include <cwchar>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "detect/package_lock.h"
#include "foundation/scoped_handle.h"
#include "rules/listing/listing_decode.h"
#include "rules/listing/listing_name.h"
#include "rules/listing/top_folder_vote.h"
#include "rules/path_limits.h"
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

// The walker's refusals of an archive, told as a trace tells them.
WalkState RefusedLoad(std::int32_t loaded, long long archiveLength) {
    switch (loaded) {
        case zipwalk::kLoadNoSuchFile:
            return WalkState::ArchiveGone;
        case zipwalk::kLoadCannotOpen:
            return WalkState::ArchiveCannotBeOpened;
        case zipwalk::kLoadBadLength:
            return archiveLength > static_cast<long long>(rules::kMaxArchiveBytes)
                       ? WalkState::ArchiveOverLimit
                       : WalkState::ArchiveCannotBeRead;
        case zipwalk::kLoadNoPathOrNoMemory:
            return WalkState::NoMemory;
        default:
            return WalkState::ArchiveCannotBeRead;
    }
}

// Runs the walk to its end. Ran, or what kept the walk from running or its end from being
// seen (the walker could not be made or started, refused the archive, or could not be waited
// for).
WalkState WalkArchive(const wchar_t* archivePath,
                      const std::shared_ptr<zipwalk::EntryListing>& listing,
                      long long& archiveLength) {
    std::unique_ptr<zipwalk::ZipVextor> walker(new zipwalk::ZipVextor(listing));
    const std::int32_t loaded = walker->LoadArchive(archivePath);
    archiveLength = walker->ArchiveLength();
    if (loaded != 0) return RefusedLoad(loaded, archiveLength);
    Nuvo::ScopedHandle finished;
    // A walker whose thread the system does not make is still ours, and goes with this scope.
    const DWORD threadId = walker->Start(finished);
    if (threadId == Nuvo::Thread::kNotStarted) return WalkState::WalkerNotStarted;
    // From Start on the walker belongs to its thread, which deletes it.
    walker.release();
    return WalkerEnded(finished.Get(), threadId) ? WalkState::Ran : WalkState::WalkEndUnseen;
}

// The leading votes, for a trace only: counted again so that the election itself is the one
// an untraced decision makes, and a trace that runs out of memory changes no answer.
void NoteVotes(const std::wstring& text, PackageStep& step) {
    constexpr std::size_t kLeadingVotes = 3;
    try {
        std::wstring_view elected;
        std::vector<rules::TopFolderCount> counts;
        rules::ElectTopFolder(text, elected, &counts, &step.leftOut);
        step.candidates = counts.size();
        for (std::size_t i = 0; i < counts.size() && i < kLeadingVotes; ++i) {
            step.leadingVotes.push_back({std::wstring(counts[i].name), counts[i].count});
        }
    } catch (...) {
        step.leadingVotes.clear();
    }
}

rules::TopFolderElection Elect(zipwalk::EntryListing& listing, wchar_t* folderName,
                               PackageStep* step) {
    WalkState ignored = WalkState::Ran;
    WalkState& walk = step != nullptr ? step->walk : ignored;
    if (step != nullptr) {
        step->lines = listing.Lines();
        step->folderEntries = listing.FolderEntries();
    }
    if (listing.WalkCutShort()) {
        walk = WalkState::WalkCutShort;
        return rules::TopFolderElection::NotWalked;
    }
    // A walk with no file entry makes no listing; one the folder refused has lost every line.
    if (listing.GetState() == zipwalk::EntryListing::State::NotCreated) {
        walk = WalkState::Ran;
        return rules::TopFolderElection::NoneElected;
    }
    std::string bytes;
    if (!listing.ReadBack(bytes)) {
        if (listing.GetState() == zipwalk::EntryListing::State::Refused) {
            walk = listing.NameWasTaken() ? WalkState::ListingNameTaken
                                          : WalkState::FolderRefusesListing;
        } else {
            walk = WalkState::ListingNotOnDisk;
        }
        return rules::TopFolderElection::NotWalked;
    }
    walk = WalkState::Ran;
    const std::wstring text = rules::DecodeListingBytes(
        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (step != nullptr) NoteVotes(text, *step);
    std::wstring_view elected;
    // A candidate is shorter than its line, which has at most 259 units.
    if (!rules::ElectTopFolder(text, elected) || elected.size() >= kFolderNameUnits) {
        return rules::TopFolderElection::NoneElected;
    }
    std::wmemcpy(folderName, elected.data(), elected.size());
    folderName[elected.size()] = L'\0';
    if (step != nullptr) {
        step->elected = true;
        step->standardFolderElected = rules::IsStandardPackageFolder(folderName);
    }
    return rules::TopFolderElection::Elected;
}

}  // namespace

// The archive's own presence is checked once, by LoadArchive: a vanished archive is refused
// there as it would be here.
rules::TopFolderElection FindDominantTopFolder(const wchar_t* archivePath, wchar_t* folderName,
                                               PackageStep* step) {
    constexpr rules::TopFolderElection kNotWalked = rules::TopFolderElection::NotWalked;
    WalkState ignored = WalkState::Ran;
    WalkState& walk = step != nullptr ? step->walk : ignored;
    walk = WalkState::NoMemory;
    if (archivePath == nullptr || folderName == nullptr) return kNotWalked;
    wchar_t listingName[rules::kListingNameUnits];
    if (!rules::FormListingName(archivePath, listingName)) {
        walk = WalkState::PathTooLong;
        return kNotWalked;
    }
    try {
        // Declared before the listing, so that the listing is gone before the name is free,
        // unless a walker that could not be waited for still holds it.
        const PackageLock lock(listingName);
        if (GetFileAttributesW(listingName) != INVALID_FILE_ATTRIBUTES) {
            walk = WalkState::ListingNameTaken;
            return kNotWalked;
        }
        // Shared with the walker: whichever of the two lets go last closes and deletes it.
        const auto listing = std::make_shared<zipwalk::EntryListing>(listingName);
        long long archiveLength = -1;
        walk = WalkArchive(archivePath, listing, archiveLength);
        if (step != nullptr) step->archiveBytes = archiveLength;
        if (walk != WalkState::Ran) return kNotWalked;
        return Elect(*listing, folderName, step);
    } catch (...) {
        // No memory or no thread: nothing known, with everything released on the way out.
        walk = WalkState::NoMemory;
        return kNotWalked;
    }
}

}  // namespace vextor::detect
