// What one decision saw and did, step by step, as the classifiers record it when they are given
// somewhere to record it. A decision without a trace records nothing and answers the same.
#ifndef VEXTOR_DETECT_DECISION_TRACE_H
#define VEXTOR_DETECT_DECISION_TRACE_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rules/compound/stream_name_search.h"
#include "rules/head/head_scan.h"
#include "rules/listing/top_folder_vote.h"
#include "rules/zip/package_head.h"
#include "vextor/file_type_code.h"

namespace vextor::detect {

struct ExtensionStep {
    bool found = false;      // a dot after the last backslash
    std::wstring extension;  // folded as the rule folds it
    FileTypeCode code = FT_UNKNOWN;
    // For "txt": how many first bytes were read, and the first three of them.
    bool isText = false;
    std::uint32_t textBytes = 0;
    unsigned char mark[3] = {};
};

struct HeadStep {
    std::uint32_t bytes = 0;
    rules::HeadVerdict verdict = {rules::HeadKind::Code, FT_UNKNOWN};
};

struct CompoundStep {
    bool read = false;
    std::uint32_t bytesSearched = 0;
    unsigned namesFound = 0;  // StreamNameBit values
    // Where each name of kStreamNames was first found, in the order of that table.
    std::uint32_t firstAt[rules::kStreamNameCount] = {};
    bool encrypted = false;  // "EncryptedPackage" found: undecided, whatever else was
    FileTypeCode code = FT_XLS_DOC_OLD;
};

// Whether the walk ran, and if not, what stopped it.
enum class WalkState {
    NotAPackage,  // the first entry names no package: no walk is tried
    Ran,
    PathTooLong,  // the listing's name would not fit a path
    ListingNameTaken,
    ArchiveGone,
    ArchiveCannotBeOpened,
    ArchiveOverLimit,
    ArchiveCannotBeRead,
    WalkerNotStarted,
    WalkEndUnseen,
    WalkCutShort,
    FolderRefusesListing,
    ListingNotOnDisk,  // the listing's lines did not all reach the disk
    NoMemory,
};

struct FolderVotes {
    std::wstring name;
    std::size_t count;
};

struct PackageStep {
    std::wstring firstEntry;  // as the head holds it, widened as the walk widens names
    rules::PackageHead rule = rules::PackageHead::NotAPackage;
    rules::PackageFirstEntry admittedBy = rules::PackageFirstEntry::None;
    WalkState walk = WalkState::NotAPackage;
    long long archiveBytes = -1;  // as the walk's loading measured it; -1 when not measured
    std::size_t lines = 0;        // listing lines the walk made, one per file entry that fits
    std::size_t folderEntries = 0;
    std::size_t candidates = 0;
    std::vector<FolderVotes> leadingVotes;  // in the order of the election, at most three
    rules::LinesLeftOut leftOut;            // lines that named a folder but did not vote
    bool elected = false;
    bool standardFolderElected = false;  // "_rels", "docProps" or "customXml": undecided
    FileTypeCode code = FT_ZIP;
};

enum class Decider { PathLength, Extension, Content };

struct DecisionTrace {
    std::size_t pathUnits = 0;
    ExtensionStep extension;
    std::optional<HeadStep> head;  // not when the path is refused or a text code is final
    std::optional<CompoundStep> compound;
    std::optional<PackageStep> package;
    FileTypeCode contentCode = FT_UNKNOWN;
    Decider decidedBy = Decider::Content;
    FileTypeCode code = FT_UNKNOWN;
};

}  // namespace vextor::detect

#endif
