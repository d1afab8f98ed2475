// Paths that name no file, through the DLL: serial and printer ports, the console, the null
// device, named pipes whose other end never writes, and FIFOs without a writer or with one that
// never writes. Each answers FT_UNKNOWN at once and leaves no handle open; a read of any of them
// would wait for good, so each call runs under a watchdog.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "foundation/scoped_handle.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/process_counts.h"
#include "tests/support/watchdog.h"

namespace {

constexpr unsigned kWatchdogSeconds = 20;

// Classifies `path` under the watchdog; fails unless it answers FT_UNKNOWN with as many
// handles open as before.
void ExpectUnknownAndNothingOpen(const LoadedDetector& detector, const std::wstring& path) {
    SCOPED_TRACE(testing::PrintToString(path));
    const int handlesBefore = CountProcessHandles();
    LONG code = -1;
    HRESULT result = E_FAIL;
    CallWithin(kWatchdogSeconds, "GetFileType of a device",
               [&] { result = detector.Get()->GetFileType(path.c_str(), &code); });
    EXPECT_EQ(result, S_OK);
    EXPECT_EQ(code, FT_UNKNOWN);
    EXPECT_EQ(CountProcessHandles(), handlesBefore);
}

// The server end of a pipe that the classifier can open for reading, and that never writes.
Nuvo::ScopedHandle SilentPipe(const std::wstring& name) {
    return Nuvo::ScopedHandle(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND,
                                               PIPE_TYPE_BYTE | PIPE_WAIT, PIPE_UNLIMITED_INSTANCES,
                                               0, 0, 0, nullptr));
}

TEST(Devices, PortsConsoleAndNullAnswerUnknown) {
    LoadedDetector detector;
    for (const wchar_t* path : {L"COM1", L"\\\\.\\COM1", L"LPT1", L"CONIN$", L"CONOUT$", L"NUL",
                                L"COM1.txt", L"C:\\COM1"}) {
        ExpectUnknownAndNothingOpen(detector, path);
    }
}

TEST(Devices, NamedPipesAnswerUnknown) {
    LoadedDetector detector;
    const std::wstring prefix =
        L"\\\\.\\pipe\\vextor-device-test-" + std::to_wstring(GetCurrentProcessId());
    // Without an extension the content read opens it; with "txt" the text read does first.
    for (const std::wstring& name : {prefix, prefix + L".txt", prefix + L".docx"}) {
        const Nuvo::ScopedHandle server = SilentPipe(name);
        ASSERT_TRUE(server.IsValid());
        ExpectUnknownAndNothingOpen(detector, name);
    }
}

TEST(Devices, FifosAnswerUnknownWithOrWithoutAWriter) {
    // The test run makes the FIFOs beside the build (Unix has them, Windows does not).
    const char* folder = VEXTOR_FIFO_FOLDER;
    LoadedDetector detector;
    const std::string base(folder);
    for (const char* name : {"stream", "stream.txt", "stream.docx"}) {
        const std::wstring path(base.begin(), base.end());
        const std::wstring fifo = path + L"\\" + std::wstring(name, name + std::strlen(name));
        // Without a writer, an open that waited for one would never return.
        ExpectUnknownAndNothingOpen(detector, fifo);
        // With our own silent writer, a read would wait for data.
        const Nuvo::ScopedHandle writer(CreateFileW(fifo.c_str(), GENERIC_READ | GENERIC_WRITE,
                                                    FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                    OPEN_EXISTING, 0, nullptr));
        ASSERT_TRUE(writer.IsValid()) << name;
        ExpectUnknownAndNothingOpen(detector, fifo);
    }
}

}  // namespace
