// Tells the entry listing of a classification under way (another scanner's, say) from a file
// of the user's, so that a folder walk does not report a file that exists for milliseconds.
#ifndef VEXTOR_HOST_TRANSIENT_LISTING_H
#define VEXTOR_HOST_TRANSIENT_LISTING_H

#include <string>

namespace vextor::scan {

// True for "<file>.log" beside an existing "<file>" while the component holds it open for its
// walk (the listing is held for writing, shares nothing but reading, and is deleted when
// closed), or once it has gone again.
bool IsTransientListing(const std::wstring& path);

// True for "<file>.log" beside an existing "<file>" once it has gone: a listing that a walk
// met and that its walker deleted before it could be classified.
bool IsVanishedListing(const std::wstring& path);

}  // namespace vextor::scan

#endif
