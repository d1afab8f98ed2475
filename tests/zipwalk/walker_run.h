// Starts a walker as its owner does (nothing of it touched after Start) and waits for its
// thread to end.
#ifndef VEXTOR_TESTS_ZIPWALK_WALKER_RUN_H
#define VEXTOR_TESTS_ZIPWALK_WALKER_RUN_H

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/scoped_handle.h"
#include "rules/listing/listing_name.h"
#include "zipwalk/entry_listing.h"
#include "zipwalk/zip_vextor.h"

using namespace vextor::zipwalk;

using namespace vextor::rules;

// The listing a classification would make beside `archive`: none when the name does not fit.
// The test holds it as the classifier does, so its file is there until the test lets go.
inline std::shared_ptr<EntryListing> ListingFor(const std::wstring& archive) {
    wchar_t name[kListingNameUnits];
    FormListingName(archive.c_str(), name);
    return std::make_shared<EntryListing>(name);
}

// A listing that never makes a file, for walks whose lines do not matter.
inline std::shared_ptr<EntryListing> Unnamed() { return std::make_shared<EntryListing>(nullptr); }

// The listing's bytes on disk once the walk has ended; empty when it was never made.
inline std::string ReadBackOf(EntryListing& listing) {
    std::string bytes;
    listing.ReadBack(bytes);
    return bytes;
}

// Answers the thread's exit code, and its id in `threadId`.
inline DWORD StartAndWait(ZipVextor* walker, DWORD* threadId = nullptr) {
    Nuvo::ScopedHandle finished;
    const DWORD id = walker->Start(finished);
    EXPECT_NE(id, Nuvo::Thread::kNotStarted);
    if (threadId != nullptr) *threadId = id;
    EXPECT_EQ(WaitForSingleObject(finished.Get(), 60000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeThread(finished.Get(), &exitCode);
    return exitCode;
}

#endif
