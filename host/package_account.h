// The account of a ZIP archive's path through the package rules: its first entry, whether
// the walk could run where the archive lies, and the vote over the lines the walk makes.
#ifndef VEXTOR_HOST_PACKAGE_ACCOUNT_H
#define VEXTOR_HOST_PACKAGE_ACCOUNT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/package_head.h"
#include "vextor/file_type_code.h"

// Whether the walk runs, and if not, the first reason in the order the component meets them.
enum class WalkState {
    NotAPackage,  // the first entry names no package: no walk is tried
    Ran,
    ArchiveGone,
    PathTooLong,  // the listing's name would not fit a path
    ListingNameTaken,
    ArchiveCannotBeOpened,
    ArchiveOverLimit,
    ArchiveCannotBeRead,
    FolderRefusesListing,
};

struct FolderVotes {
    std::wstring name;
    std::size_t count;
};

struct PackageAccount {
    std::wstring firstEntry;  // as the head holds it, widened as the walk widens names
    PackageHead rule = PackageHead::NotAPackage;
    WalkState walk = WalkState::NotAPackage;
    long long archiveBytes = -1;  // as the walk's loading measured it; -1 when not measured
    std::size_t lines = 0;        // listing lines the walk makes
    std::size_t candidates = 0;
    std::vector<FolderVotes> leadingVotes;  // in the order of the election, at most three
    bool elected = false;
    FileTypeCode code = FT_ZIP;
};

// `path` is shorter than 260 units; `head` holds the file's first `count` bytes.
PackageAccount AccountForPackage(const std::wstring& path, const unsigned char* head,
                                 std::uint32_t count);

#endif
