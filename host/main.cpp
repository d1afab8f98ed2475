// vextor-scan: classifies files and folders with vextor.dll, loaded as any host loads it.
#include <string>
#include <vector>

#include "host/detector_library.h"
#include "host/path_walk.h"
#include "host/result_output.h"
#include "host/transient_listing.h"
#include "host/type_names.h"

namespace {

constexpr int kExitSome = 1;     // a path was missing, refused or failed
constexpr int kExitUsage = 2;    // unknown option or no path
constexpr int kExitLibrary = 3;  // the DLL, its export or its object could not be had

const char kHelp[] =
    "usage: vextor-scan [--diagnostics] PATH...\n"
    "Classifies each file, and each file below each folder (recursively, in ordinal order of\n"
    "names), with vextor.dll from this program's own folder. For each file one line goes to\n"
    "standard output: the type code, its FT_ name and the full path, tab-separated, in UTF-8.\n"
    "A path of 260 or more units is refused by the component: its line shows 0 FT_UNKNOWN and\n"
    "a warning goes to standard error. A folder's walk passes over the entry listings that a\n"
    "classification under way holds beside a package (\"<package>.log\").\n"
    "  --diagnostics  let the component's own lines (archive entries, \"Completed\") through,\n"
    "                 on standard error; without it they are dropped\n"
    "  --help         this text\n"
    "Exit status: 0 when every path was classified; 1 when a path does not exist or was\n"
    "refused or failed; 2 for an unknown option or no path; 3 when vextor.dll, its export\n"
    "DllGetClassObject or its detector object cannot be had.\n";

std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::vector<wchar_t> buffer(needed + 1);
    const DWORD n = GetFullPathNameW(path.c_str(), needed + 1, buffer.data(), nullptr);
    return (n == 0 || n > needed) ? path : std::wstring(buffer.data(), n);
}

class Scanner {
public:
    Scanner(IVextor* detector, ResultOutput* output) : detector_(detector), output_(output) {}

    void ScanArgument(const std::wstring& argument) {
        const std::wstring path = FullPath(argument);
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes == INVALID_FILE_ATTRIBUTES) {
            WriteError(L"vextor-scan: no such file or folder: " + argument);
            ++unclassified_;
        } else if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
            WalkFolder(path, [this](const std::wstring& file) {
                if (!IsTransientListing(file)) ScanFile(file);
            });
        } else {
            ScanFile(path);
        }
    }

    int Unclassified() const { return unclassified_; }

private:
    void ScanFile(const std::wstring& path) {
        LONG code = FT_UNKNOWN;
        const HRESULT hr = detector_->GetFileType(path.c_str(), &code);
        if (hr == S_FALSE) {
            WriteError(L"vextor-scan: warning: path of " + std::to_wstring(path.size()) +
                       L" units refused (the limit is 259): " + path);
            ++unclassified_;
        } else if (FAILED(hr)) {
            wchar_t text[16];
            swprintf(text, 16, L"0x%08lX", static_cast<unsigned long>(hr));
            WriteError(L"vextor-scan: classification failed with " + std::wstring(text) + L": " +
                       path);
            ++unclassified_;
        }
        output_->WriteResult(code, TypeCodeName(code), path);
    }

    IVextor* detector_;
    ResultOutput* output_;
    int unclassified_ = 0;
};

}  // namespace

int wmain(int argc, wchar_t** argv) {
    bool diagnostics = false;
    bool optionsEnd = false;
    std::vector<std::wstring> paths;
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        if (!optionsEnd && argument == L"--") {
            optionsEnd = true;
        } else if (!optionsEnd && (argument == L"--help" || argument == L"-h")) {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (!optionsEnd && argument == L"--diagnostics") {
            diagnostics = true;
        } else if (!optionsEnd && argument.size() > 1 && argument[0] == L'-') {
            WriteError(L"vextor-scan: unknown option " + argument + L" (see --help)");
            return kExitUsage;
        } else {
            paths.push_back(argument);
        }
    }
    if (paths.empty()) {
        WriteError(L"vextor-scan: no path given (see --help)");
        return kExitUsage;
    }

    DetectorLibrary library;
    std::wstring error;
    if (!library.Load(&error)) {
        WriteError(L"vextor-scan: " + error);
        return kExitLibrary;
    }

    int unclassified = 0;
    {
        ResultOutput output(diagnostics);
        Scanner scanner(library.Detector(), &output);
        for (const std::wstring& path : paths) scanner.ScanArgument(path);
        unclassified = scanner.Unclassified();
    }
    if (unclassified > 0) {
        WriteError(L"vextor-scan: " + std::to_wstring(unclassified) + L" path(s) not classified");
        return kExitSome;
    }
    return 0;
}
