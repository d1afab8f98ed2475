// Starts a walker as its owner does (a duplicate of its handle first, nothing of it touched
// after Start) and waits for its thread to end.
#ifndef VEXTOR_TESTS_ZIPWALK_WALKER_RUN_H
#define VEXTOR_TESTS_ZIPWALK_WALKER_RUN_H

#include <gtest/gtest.h>

#include "foundation/scoped_handle.h"
#include "zipwalk/zip_vextor.h"

using namespace vextor::zipwalk;

// Answers the thread's exit code.
inline DWORD StartAndWait(ZipVextor* walker) {
    Nuvo::ScopedHandle finished;
    EXPECT_TRUE(DuplicateHandle(GetCurrentProcess(), walker->Handle(), GetCurrentProcess(),
                                finished.Receive(), 0, FALSE, DUPLICATE_SAME_ACCESS));
    walker->Start();
    EXPECT_EQ(WaitForSingleObject(finished.Get(), 60000), WAIT_OBJECT_0);
    DWORD exitCode = 0;
    GetExitCodeThread(finished.Get(), &exitCode);
    return exitCode;
}

#endif
