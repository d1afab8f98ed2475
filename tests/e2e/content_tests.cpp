// Content classification through the DLL: compound documents whose stream names decide or do
// not, and a pipe that would serve one.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "foundation/scoped_handle.h"
#include "tests/rules/byte_builders.h"
#include "tests/support/loaded_detector.h"
#include "tests/support/temp_folder.h"

namespace {

// The classifier's files hold their bytes in strings.
std::string CompoundDocumentOf(const Bytes& body) { return AsString(CompoundDocument(body)); }

TEST(DllContent, CompoundDocumentsWithoutStreamNamesTakeTheExtensionsCode) {
    LoadedDetector detector;
    TempFolder folder;
    const std::string nameless = CompoundDocumentOf(Utf16("Root Entry"));
    EXPECT_EQ(detector.Classify(folder.Write(L"old.doc", nameless)), FT_DOC);
    EXPECT_EQ(detector.Classify(folder.Write(L"old.dps", nameless)), FT_DPS);
    EXPECT_EQ(detector.Classify(folder.Write(L"old.docx", nameless)), FT_DOCX);
    EXPECT_EQ(detector.Classify(folder.Write(L"old.xyz", nameless)), FT_UNKNOWN);
    EXPECT_EQ(detector.Classify(folder.Write(L"old", nameless)), FT_UNKNOWN);
}

TEST(DllContent, StreamNamesOverrideTheExtension) {
    LoadedDetector detector;
    TempFolder folder;
    EXPECT_EQ(detector.Classify(folder.Write(L"a.xls", CompoundDocumentOf(Utf16("WordDocument")))),
              FT_DOC);
    EXPECT_EQ(detector.Classify(folder.Write(
                  L"b.xyz", CompoundDocumentOf(Utf16("KSOProductInfo") + Utf16("ETExtData")))),
              FT_ET);
    EXPECT_EQ(detector.Classify(folder.Write(L"c.doc", CompoundDocumentOf(Utf16("Workbook")))),
              FT_XLS);
}

// A named pipe of one instance that serves `bytes` to the first reader; while the server holds
// that instance, every further open of the name fails.
class PipeReadOnce {
public:
    PipeReadOnce(const std::wstring& name, std::string bytes) : name_(name) {
        pipe_ = Nuvo::ScopedHandle(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_OUTBOUND,
                                                    PIPE_TYPE_BYTE | PIPE_WAIT, 1, 4096, 4096, 0,
                                                    nullptr));
        if (!pipe_.IsValid()) return;
        server_ = std::thread([this, bytes] {
            const BOOL connected = ConnectNamedPipe(pipe_.Get(), nullptr);
            if (!connected && GetLastError() != ERROR_PIPE_CONNECTED) return;
            connected_ = true;
            DWORD written = 0;
            WriteFile(pipe_.Get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written,
                      nullptr);
        });
    }
    ~PipeReadOnce() {
        if (!server_.joinable()) return;
        // Nobody came: connect, so that the server's wait ends.
        if (!connected_) {
            Nuvo::ScopedHandle client(CreateFileW(name_.c_str(), GENERIC_READ, 0, nullptr,
                                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        }
        server_.join();
    }
    PipeReadOnce(const PipeReadOnce&) = delete;
    PipeReadOnce& operator=(const PipeReadOnce&) = delete;

    bool IsValid() const { return pipe_.IsValid(); }

private:
    std::wstring name_;
    Nuvo::ScopedHandle pipe_;
    std::atomic<bool> connected_{false};
    std::thread server_;
};

std::wstring PipeName(const wchar_t* extension) {
    static int sequence = 0;
    return L"\\\\.\\pipe\\vextor-test-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(sequence++) + extension;
}

// A pipe is never read, not even for its head: whatever it would serve and whatever the
// extension says, the answer is FT_UNKNOWN. The classifier's open took the pipe's one instance,
// so a further open is refused while the server holds it.
TEST(DllContent, APipeServingACompoundDocumentIsNotRead) {
    LoadedDetector detector;
    const std::string document = CompoundDocumentOf(Utf16("WordDocument"));
    const struct {
        const wchar_t* extension;
        long expected;
    } cases[] = {{L".doc", FT_UNKNOWN}, {L".ppt", FT_UNKNOWN}, {L".xyz", FT_UNKNOWN}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "extension " << static_cast<char>(c.extension[1]));
        const std::wstring name = PipeName(c.extension);
        PipeReadOnce pipe(name, document);
        ASSERT_TRUE(pipe.IsValid());
        EXPECT_EQ(detector.Classify(name), c.expected);
        Nuvo::ScopedHandle again(CreateFileW(
            name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        EXPECT_FALSE(again.IsValid());
    }
}

}  // namespace
