// vextor-scan: classifies files and folders with vextor.dll, loaded as any host loads it.
#include <atomic>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

#include "host/detector_library.h"
#include "host/ordered_scan.h"
#include "host/path_list.h"
#include "host/path_walk.h"
#include "host/stdout_takeover.h"
#include "host/text_stream.h"
#include "host/transient_listing.h"
#include "host/unix_path.h"

namespace vextor::scan {

namespace {

constexpr int kExitSome = 1;     // a path was missing, refused or failed
constexpr int kExitUsage = 2;    // a bad option, an unreadable list, or no path
constexpr int kExitLibrary = 3;  // the DLL, its exports or its object could not be had
constexpr int kExitOutput = 4;   // the results could not be written
constexpr int kExitInterrupted = 130;

const wchar_t kHelp[] =
    L"usage: vextor-scan [OPTION]... [PATH]...\n"
    L"Classifies each file, and each file below each folder (recursively, in ordinal order of\n"
    L"names), with vextor.dll from this program's own folder. For each file one record goes to\n"
    L"standard output: the type code, its FT_ name and the path, tab-separated, in UTF-8, ended\n"
    L"by a line feed. The path is the one given, and for a file found in a folder that path\n"
    L"joined with the name below it. In a path, a tab, a line feed and a carriage return are\n"
    L"written \\t, \\n and \\r, and with --unix-paths a backslash is written \\\\, so that each\n"
    L"line stays one record. A path of 260 or more units is refused by the component: its line\n"
    L"shows 0 FT_UNKNOWN and a warning goes to standard error. A FIFO, a socket or a device is\n"
    L"not opened: \"not a regular file\" goes to standard error. A folder's walk passes over the\n"
    L"entry listings that a classification under way holds beside a package (\"<package>.log\").\n"
    L"  -f FILE, --files-from=FILE  read paths from FILE, one per line (\"-\": standard input)\n"
    L"  --files0-from=FILE          read paths from FILE, each ended by NUL\n"
    L"  -0, --null                  paths in -f lists are ended by NUL, and each record is\n"
    L"                              ended by NUL, with its path as it is\n"
    L"  -b, --brief                 leave the path out of each record\n"
    L"  --mime-type                 the MIME type in place of the FT_ name (empty where the\n"
    L"                              kind has none)\n"
    L"  --json                      one JSON object per record: path, code, name, mime (null\n"
    L"                              where the kind has none)\n"
    L"  --why                       end each record with the path its code's decision took:\n"
    L"                              the extension's code, the head row that matched, the\n"
    L"                              stream names, the package's first-entry rule, whether the\n"
    L"                              walk ran or why not, the vote's leading counts, and what\n"
    L"                              decided; as one more field, or a \"why\" member in JSON.\n"
    L"                              The account is rebuilt from the component's rules; should\n"
    L"                              it differ from the answer, a line on standard error says\n"
    L"                              so and the exit status is 1\n"
    L"  -j N, --jobs=N              classify on N threads that share one detector object\n"
    L"                              (default: the number of processors); the output is the\n"
    L"                              same, byte for byte, for any N\n"
    L"  --unix-paths                the paths (and list names) are Unix paths under Wine, and\n"
    L"                              are shown as such: what scripts/classify passes\n"
    L"  --diagnostics               let the component's own lines (archive entries,\n"
    L"                              \"Completed\") through, on standard error\n"
    L"  --version                   the version in vextor.dll's version resource\n"
    L"  --help                      this text\n"
    L"When standard error is a console and a scan has taken over a second, a line there shows\n"
    L"the files done, the files found and the rate; it is erased at the end.\n"
    L"Exit status: 0 when every path was classified; 1 when a path does not exist, is not a\n"
    L"regular file, or was refused or failed; 2 for a bad option, an empty or unreadable list\n"
    L"name, or no path; 3 when vextor.dll, its exports or its detector object cannot be had;\n"
    L"4 when the results could not be written (quietly when the reader has gone, as in\n"
    L"\"| head -1\"); 130 when interrupted by Ctrl-C.\n";

struct Source {
    bool isList;
    std::wstring text;  // a path, or a list's name
    bool nulSeparated;
};

struct Options {
    std::vector<Source> sources;
    RecordForm form;
    unsigned threads = 0;
    bool diagnostics = false;
    bool help = false;
    bool version = false;
};

unsigned ProcessorCount() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

bool ParseThreads(const std::wstring& text, unsigned* threads) {
    if (text.empty() || text.size() > 4) return false;
    unsigned value = 0;
    for (wchar_t unit : text) {
        if (unit < L'0' || unit > L'9') return false;
        value = value * 10 + static_cast<unsigned>(unit - L'0');
    }
    if (value == 0) return false;
    *threads = value;
    return true;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) {
    return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

// False with a one-line message in `error` for an option that is unknown or lacks its value.
bool ParseOptions(int argc, wchar_t** argv, Options* options, std::wstring* error) {
    bool optionsEnd = false;
    bool nulLists = false;
    std::vector<std::size_t> lineLists;  // -f lists, whose separator -0 decides
    for (int i = 1; i < argc; ++i) {
        const std::wstring argument = argv[i];
        auto value = [&](const wchar_t* shortName, const wchar_t* longName, std::wstring* out) {
            const std::wstring longPrefix = std::wstring(longName) + L"=";
            if (argument == shortName || argument == longName) {
                if (i + 1 >= argc) return false;
                *out = argv[++i];
                return true;
            }
            if (StartsWith(argument, longPrefix.c_str())) {
                *out = argument.substr(longPrefix.size());
            } else {
                *out = argument.substr(2);  // -fFILE, -j4
            }
            return true;
        };
        std::wstring text;
        if (optionsEnd || argument.size() < 2 || argument[0] != L'-') {
            options->sources.push_back({false, argument, false});
        } else if (argument == L"--") {
            optionsEnd = true;
        } else if (argument == L"--help" || argument == L"-h") {
            options->help = true;
        } else if (argument == L"--version") {
            options->version = true;
        } else if (argument == L"--diagnostics") {
            options->diagnostics = true;
        } else if (argument == L"-0" || argument == L"--null") {
            nulLists = true;
            options->form.nul = true;
        } else if (argument == L"-b" || argument == L"--brief") {
            options->form.brief = true;
        } else if (argument == L"--mime-type") {
            options->form.mimeType = true;
        } else if (argument == L"--json") {
            options->form.json = true;
        } else if (argument == L"--why") {
            options->form.why = true;
        } else if (argument == L"--unix-paths") {
            options->form.unixNames = true;
        } else if (StartsWith(argument, L"--files0-from=")) {
            options->sources.push_back({true, argument.substr(14), true});
        } else if (StartsWith(argument, L"-f") || StartsWith(argument, L"--files-from")) {
            if (!value(L"-f", L"--files-from", &text)) {
                *error = L"option " + argument + L" needs a list name (see --help)";
                return false;
            }
            lineLists.push_back(options->sources.size());
            options->sources.push_back({true, text, false});
        } else if (StartsWith(argument, L"-j") || StartsWith(argument, L"--jobs")) {
            if (!value(L"-j", L"--jobs", &text) || !ParseThreads(text, &options->threads)) {
                *error = L"option " + argument + L" needs a number of threads from 1 to 9999";
                return false;
            }
        } else {
            *error = L"unknown option " + argument + L" (see --help)";
            return false;
        }
    }
    for (std::size_t index : lineLists) options->sources[index].nulSeparated = nulLists;
    if (options->threads == 0) options->threads = ProcessorCount();
    return true;
}

std::wstring FullPath(const std::wstring& path) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return path;
    std::vector<wchar_t> buffer(needed + 1);
    const DWORD n = GetFullPathNameW(path.c_str(), needed + 1, buffer.data(), nullptr);
    return (n == 0 || n > needed) ? path : std::wstring(buffer.data(), n);
}

class Scanner {
public:
    Scanner(const Options& options, OrderedScan* scan) : options_(options), scan_(scan) {}

    // False once the scan has stopped.
    bool ScanPath(const std::wstring& given) {
        const bool unixNames = options_.form.unixNames;
        if (given.empty()) return scan_->AddFailure(L"vextor-scan: an empty path was given");
        const ScanTarget target = {given, FullPath(unixNames ? UnixToWindowsPath(given) : given)};
        const DWORD attributes = GetFileAttributesW(target.open.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
            return WalkFolder(target, unixNames ? L'/' : L'\\', [this](const ScanTarget& file) {
                return IsTransientListing(file.open) || scan_->AddFile(file);
            });
        }
        return scan_->AddFile(target);
    }

private:
    const Options& options_;
    OrderedScan* scan_;
};

std::wstring ListOpenName(const Options& options, const std::wstring& name) {
    if (name == L"-") return name;
    return options.form.unixNames ? UnixToWindowsPath(name) : name;
}

std::atomic<OrderedScan*> g_scan{nullptr};
std::atomic<bool> g_interrupted{false};

BOOL WINAPI OnConsoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
    g_interrupted = true;
    OrderedScan* scan = g_scan;
    if (scan != nullptr) scan->Stop();
    return TRUE;
}

int WriteText(const std::wstring& text) {
    TextStream out(GetStdHandle(STD_OUTPUT_HANDLE));
    out.Write(text);
    if (out.Flush()) return 0;
    if (!out.ReaderGone()) ErrorStream::Line(L"vextor-scan: cannot write to standard output");
    return kExitOutput;
}

}  // namespace

}  // namespace vextor::scan

int wmain(int argc, wchar_t** argv) {
    using namespace vextor::scan;
    Options options;
    std::wstring error;
    if (!ParseOptions(argc, argv, &options, &error)) {
        ErrorStream::Line(L"vextor-scan: " + error);
        return kExitUsage;
    }
    if (options.help) return WriteText(kHelp);

    std::vector<std::unique_ptr<PathList>> lists;
    for (const Source& source : options.sources) {
        if (!source.isList) continue;
        if (source.text.empty()) {
            ErrorStream::Line(L"vextor-scan: an empty list name was given");
            return kExitUsage;
        }
        lists.push_back(
            std::make_unique<PathList>(ListOpenName(options, source.text), source.nulSeparated));
        DWORD openError = 0;
        if (!lists.back()->IsOpen(&openError)) {
            ErrorStream::Line(L"vextor-scan: cannot read the list " +
                              EscapePath(source.text, options.form.unixNames) + L" (error " +
                              std::to_wstring(openError) + L")");
            return kExitUsage;
        }
    }
    if (options.sources.empty() && !options.version) {
        ErrorStream::Line(L"vextor-scan: no path given (see --help)");
        return kExitUsage;
    }

    DetectorLibrary library;
    if (!library.Load(&error)) {
        ErrorStream::Line(L"vextor-scan: " + error);
        return kExitLibrary;
    }
    if (options.version) {
        std::wstring version;
        if (!library.Version(&version)) {
            ErrorStream::Line(L"vextor-scan: vextor.dll carries no version resource");
            return kExitLibrary;
        }
        return WriteText(L"vextor " + version + L"\n");
    }

    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    std::uint64_t unclassified = 0;
    bool outputFailed = false, readerGone = false, listFailed = false;
    {
        StdoutTakeover takeover(options.diagnostics);
        TextStream results(takeover.Results());
        OrderedScan scan(library.Detector(), options.threads, options.form, &results,
                         ErrorStream::IsConsole());
        g_scan = &scan;
        if (g_interrupted) scan.Stop();
        Scanner scanner(options, &scan);
        std::size_t listIndex = 0;
        for (const Source& source : options.sources) {
            if (!source.isList) {
                if (!scanner.ScanPath(source.text)) break;
                continue;
            }
            PathList& list = *lists[listIndex++];
            std::wstring path;
            while (list.Next(&path) && scanner.ScanPath(path)) {
            }
            if (list.ReadFailed()) {
                scan.AddFailure(L"vextor-scan: reading the list " +
                                EscapePath(source.text, options.form.unixNames) +
                                L" failed (error " + std::to_wstring(list.ReadError()) + L")");
                listFailed = true;
            }
            if (scan.Stopped()) break;
        }
        scan.Finish();
        g_scan = nullptr;
        unclassified = scan.Unclassified();
        outputFailed = scan.OutputFailed() || results.Failed();
        readerGone = results.ReaderGone();
    }
    if (g_interrupted) {
        ErrorStream::Line(L"vextor-scan: interrupted");
        return kExitInterrupted;
    }
    if (outputFailed) {
        if (!readerGone) ErrorStream::Line(L"vextor-scan: the results could not be written");
        return kExitOutput;
    }
    if (unclassified > 0 || listFailed) {
        ErrorStream::Line(L"vextor-scan: " + std::to_wstring(unclassified) +
                          L" path(s) not classified");
        return kExitSome;
    }
    return 0;
}
