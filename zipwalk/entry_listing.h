// The entry listing file of one walk: the archive's path with ".log" appended, created
// exclusively by the walk's first line, so that it never is a file someone else made, with an
// access list that lets in this process's user alone (the entry names of a private package
// stay private), held open until its owner has read it back, and gone with its last handle.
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
    // ever written. The access list is made here, on the owner's thread, so that the walker's
    // creation of the file needs nothing more; without it, the listing is refused. The file is
    // deleted when its last handle closes, also when the process dies.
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
    // when the file does not hold every byte written (a full disk fails the flush, which
    // some run-times' fclose does not report), or when the bytes cannot all be read.
    bool ReadBack(std::string& bytes);

private:
    bool MakeOwnerOnly();
    void Create();
    void EndWriting();

    wchar_t name_[rules::kListingNameUnits] = {};
    State state_ = State::NotCreated;
    bool walkCutShort_ = false;
    bool writeFailed_ = false;
    bool nameTaken_ = false;
    std::size_t lines_ = 0;
    std::size_t folderEntries_ = 0;
    unsigned long long bytesWritten_ = 0;  // as text mode writes them, with each 0D added
    // The owner-only access list, in fixed storage: the user's SID, one entry, the descriptor.
    bool ownerOnly_ = false;
    alignas(TOKEN_USER) unsigned char user_[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE] = {};
    alignas(ACL) unsigned char acl_[sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) +
                                    SECURITY_MAX_SID_SIZE] = {};
    SECURITY_DESCRIPTOR descriptor_ = {};
    SECURITY_ATTRIBUTES attributes_ = {};
    Nuvo::ScopedHandle file_;
    Nuvo::ScopedStream stream_;  // text mode, over a duplicate of file_
};

}  // namespace vextor::zipwalk

#endif
