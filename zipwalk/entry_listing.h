// The entry listing file of one walk: the archive's path with ".log" appended, created
// exclusively by the walk's first line, so that it never is a file someone else made, held
// open until its owner has read it back, and gone with its last handle.
#ifndef VEXTOR_ZIPWALK_ENTRY_LISTING_H
#define VEXTOR_ZIPWALK_ENTRY_LISTING_H

#include <cstddef>
#include <cstdio>
#include <string>

#include "foundation/scoped_handle.h"
#include "rules/listing/listing_name.h"

namespace vextor::zipwalk {

class EntryListing {
public:
    enum class State { NotCreated, Created, Refused };

    // `listingName` as FormListingName made it; an empty one has no file, and no line is
    // ever written. The file is deleted when its last handle closes, also when the process
    // dies.
    explicit EntryListing(const wchar_t* listingName);
    ~EntryListing();
    EntryListing(const EntryListing&) = delete;
    EntryListing& operator=(const EntryListing&) = delete;

    State GetState() const { return state_; }
    // True when the listing was refused because something already has its name (a file, a
    // link, a pipe), which a look at the name before the walk may not see.
    bool NameWasTaken() const { return nameTaken_; }
    // The lines appended, and the folder entries the walk met, which make no line.
    std::size_t Lines() const { return lines_; }
    std::size_t FolderEntries() const { return folderEntries_; }
    void NoteFolderEntry() { ++folderEntries_; }

    // Appends the line's units, little-endian, through the run-time's text mode, which writes a
    // 0D before every 0A byte. The first line creates the file; if it cannot (a file of the
    // name exists, the folder refuses), this line and every later one are lost, since a
    // listing made later would miss the lines before it.
    void AppendLine(const wchar_t* line, std::size_t units);

    // Said by a walk that ended before its archive's end, for want of memory or when
    // cancelled: the lines are not all the archive's.
    void MarkWalkCutShort() { walkCutShort_ = true; }
    bool WalkCutShort() const { return walkCutShort_; }

    // Ends the writing and answers the bytes on disk, read through the listing's own handle.
    // False when the listing was never created, when a line could not be written in full,
    // or when the bytes cannot all be read.
    bool ReadBack(std::string& bytes);

private:
    void Create();
    void EndWriting();

    wchar_t name_[rules::kListingNameUnits] = {};
    State state_ = State::NotCreated;
    bool walkCutShort_ = false;
    bool writeFailed_ = false;
    bool nameTaken_ = false;
    std::size_t lines_ = 0;
    std::size_t folderEntries_ = 0;
    Nuvo::ScopedHandle file_;
    Nuvo::ScopedStream stream_;  // text mode, over a duplicate of file_
};

}  // namespace vextor::zipwalk

#endif
