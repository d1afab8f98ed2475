// The walk as the component makes it, in memory: the same loading limits, the same record walk
// and listing lines, and the same vote. Only the listing's creation is tried in the folder
// itself, as the walk's first line creates it, under the component's own lock of its name.
#include "host/package_account.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "detect/package_lock.h"
#include "foundation/nuvo_string.h"
#include "foundation/scoped_handle.h"
#include "rules/listing/listing_line.h"
#include "rules/listing/listing_name.h"
#include "rules/listing/top_folder_vote.h"
#include "rules/path_limits.h"
#include "rules/zip/dos_date_time.h"
#include "rules/zip/package_decision.h"
#include "rules/zip/zip_bytes.h"
#include "rules/zip/zip_walk.h"
#include "zipwalk/archive_image.h"
#include "zipwalk/entry_listing.h"

namespace vextor::scan {

namespace {

// Where a local file header keeps its name's length and its name.
constexpr std::uint32_t kNameLengthOffset = 26;
constexpr std::uint32_t kNameOffset = 30;
constexpr std::size_t kLeadingVotes = 3;

// As the walker widens names: through the ANSI code page, up to the first zero byte.
std::wstring WidenAnsi(const std::string& narrow) {
    const Nuvo::String wide(narrow.c_str());
    return wide.Text() != nullptr ? wide.Text() : L"";
}

std::wstring FirstEntryName(const unsigned char* head, std::uint32_t count) {
    if (count < kNameOffset) return L"";
    const std::uint32_t length =
        std::min<std::uint32_t>(rules::le16(head + kNameLengthOffset), count - kNameOffset);
    return WidenAnsi(std::string(reinterpret_cast<const char*>(head + kNameOffset), length));
}

// The lines of the listing that the walk writes: one per file entry whose line fits.
class ListingText final : public rules::ZipWalkEvents {
public:
    bool ContinueWalk() override { return true; }
    void OnCentralEntry(const rules::ZipCentralEntry& entry) override {
        if (entry.isDirectory) return;
        char date[rules::kDateTextBytes] = {};
        rules::FormatDosDateTime(entry.modificationDate, entry.modificationTime, date);
        const std::wstring name = WidenAnsi(std::string(entry.name, entry.nameLength));
        const std::wstring dateText = WidenAnsi(date);
        wchar_t line[rules::kListingLineUnits];
        const std::size_t units = rules::ComposeListingLine(
            line, name.c_str(), entry.encrypted, dateText.c_str(), entry.uncompressedSize);
        if (units == 0) return;
        if (lines_ == 0) firstLine_.assign(line, units);
        text_.append(line, units);
        ++lines_;
    }
    void OnEndOfCentralDirectory() override {}

    std::size_t Lines() const { return lines_; }
    const std::wstring& FirstLine() const { return firstLine_; }
    const std::wstring& Text() const { return text_; }

private:
    std::wstring text_;
    std::wstring firstLine_;
    std::size_t lines_ = 0;
};

// The walker's loading, refusal for refusal, told as the account tells it.
WalkState LoadArchive(const std::wstring& path, zipwalk::ArchiveImage& image) {
    switch (zipwalk::ReadArchiveImage(path.c_str(), image)) {
        case 0:
            return WalkState::Ran;
        case zipwalk::kLoadCannotOpen:
            return WalkState::ArchiveCannotBeOpened;
        case zipwalk::kLoadBadLength:
            return image.length > static_cast<long long>(rules::kMaxArchiveBytes)
                       ? WalkState::ArchiveOverLimit
                       : WalkState::ArchiveCannotBeRead;
        default:
            return WalkState::ArchiveCannotBeRead;
    }
}

// Made as the walk makes it, with its first line; it goes again when it is closed.
bool ListingCanBeCreated(const wchar_t* listingName, const std::wstring& firstLine) {
    zipwalk::EntryListing trial(listingName);
    trial.AppendLine(firstLine.c_str(), firstLine.size());
    return trial.GetState() == zipwalk::EntryListing::State::Created;
}

// The component's checks in its order; the first that fails is the reason.
WalkState Walk(const std::wstring& path, ListingText& listing, long long& archiveBytes) {
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return WalkState::ArchiveGone;
    wchar_t listingName[rules::kListingNameUnits];
    if (!rules::FormListingName(path.c_str(), listingName)) return WalkState::PathTooLong;
    // Held as a classification holds it, so that the trial listing never stands in the way of
    // one of the same package, and a listing under way is not taken for the user's own.
    const detect::PackageLock lock(listingName);
    if (GetFileAttributesW(listingName) != INVALID_FILE_ATTRIBUTES) {
        return WalkState::ListingNameTaken;
    }
    zipwalk::ArchiveImage image;
    const WalkState loaded = LoadArchive(path, image);
    archiveBytes = image.length;
    if (loaded != WalkState::Ran) return loaded;
    const unsigned char* cursor = image.bytes.get();
    bool walking = false;
    rules::WalkZipRecords(cursor, image.bytes.get() + image.size, walking, listing);
    // A walk without a line never creates the listing, so the folder is not asked.
    if (listing.Lines() > 0 && !ListingCanBeCreated(listingName, listing.FirstLine())) {
        return WalkState::FolderRefusesListing;
    }
    return WalkState::Ran;
}

}  // namespace

PackageAccount AccountForPackage(const std::wstring& path, const unsigned char* head,
                                 std::uint32_t count) {
    PackageAccount account;
    account.firstEntry = FirstEntryName(head, count);
    account.rule = rules::ClassifyPackageHead(head, count);
    if (account.rule == rules::PackageHead::NotAPackage) {
        account.code =
            rules::DecidePackage(account.rule, rules::TopFolderElection::NotWalked, nullptr);
        return account;
    }

    ListingText listing;
    account.walk = Walk(path, listing, account.archiveBytes);
    account.lines = listing.Lines();
    rules::TopFolderElection election = rules::TopFolderElection::NotWalked;
    std::wstring elected;
    if (account.walk == WalkState::Ran) {
        election = rules::TopFolderElection::NoneElected;
        std::wstring_view winner;
        std::vector<TopFolderCount> counts;
        // A candidate is shorter than its line, so it always fits the component's buffer.
        if (account.lines > 0 && rules::ElectTopFolder(listing.Text(), winner, &counts) &&
            winner.size() < rules::kPathBufferUnits) {
            election = rules::TopFolderElection::Elected;
            elected = winner;
        }
        account.candidates = counts.size();
        for (std::size_t i = 0; i < counts.size() && i < kLeadingVotes; ++i) {
            account.leadingVotes.push_back({std::wstring(counts[i].name), counts[i].count});
        }
    }
    account.elected = election == rules::TopFolderElection::Elected;
    account.code = rules::DecidePackage(account.rule, election, elected.c_str());
    return account;
}

}  // namespace vextor::scan
