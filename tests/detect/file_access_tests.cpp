// Only files are read: every open of a file to classify refuses what names no file on a disk,
// before any read, and keeps no handle. A read of these would wait for good, so each call
// runs under a watchdog.
#include <gtest/gtest.h>

#include <string>

#include "detect/compound_document_classifier.h"
#include "detect/file_access.h"
#include "foundation/scoped_handle.h"
#include "tests/support/process_counts.h"
#include "tests/support/temp_folder.h"
#include "tests/support/watchdog.h"

using namespace vextor::detect;

namespace {

constexpr unsigned kWatchdogSeconds = 20;

// A pipe that the classifier can open for reading and whose server never writes.
Nuvo::ScopedHandle SilentPipe(const std::wstring& name) {
    return Nuvo::ScopedHandle(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND,
                                               PIPE_TYPE_BYTE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES,
                                               0, 0, 0, nullptr));
}

TEST(FileAccess, DevicesAndPipesAreNeverRead) {
    const std::wstring pipe =
        L"\\\\.\\pipe\\vextor-file-access-" + std::to_wstring(GetCurrentProcessId());
    const Nuvo::ScopedHandle server = SilentPipe(pipe);
    ASSERT_TRUE(server.IsValid());
    // Each opener connects to an instance of its own.
    const Nuvo::ScopedHandle secondServer = SilentPipe(pipe);
    const Nuvo::ScopedHandle thirdServer = SilentPipe(pipe);

    for (const std::wstring& path : {std::wstring(L"COM1"), std::wstring(L"NUL"), pipe}) {
        SCOPED_TRACE(testing::PrintToString(path));
        const int handlesBefore = CountProcessHandles();
        CallWithin(kWatchdogSeconds, "opening a device", [&] {
            EXPECT_FALSE(OpenForReading(path.c_str()).IsValid());
            unsigned char head[16] = {};
            EXPECT_EQ(ReadFileHead(path.c_str(), head, sizeof head), 0u);
            EXPECT_EQ(ClassifyCompoundDocument(path.c_str()), FT_XLS_DOC_OLD);
        });
        EXPECT_EQ(CountProcessHandles(), handlesBefore);
    }
}

TEST(FileAccess, FilesAreRead) {
    TempFolder folder;
    const std::wstring path = folder.Write(L"head.bin", "0123456789");
    unsigned char head[16] = {};
    EXPECT_EQ(ReadFileHead(path.c_str(), head, sizeof head), 10u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(head), 10), "0123456789");
}

}  // namespace
