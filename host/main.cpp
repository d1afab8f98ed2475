// vextor-scan: classifies files and folders with vextor.dll, loaded as any host loads it.
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "host/command_line.h"
#include "host/detector_library.h"
#include "host/error_words.h"
#include "host/exit_codes.h"
#include "host/names/path_list.h"
#include "host/ordered_scan.h"
#include "host/record_format.h"
#include "host/scan_outcome.h"
#include "host/scanner.h"
#include "host/stdout_takeover.h"
#include "host/text_stream.h"
#include "host/usage_text.h"
#include "host/walk_plan.h"

namespace vextor::scan {

namespace {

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
    if (out.Flush()) return kExitAllClassified;
    if (!out.ReaderGone()) ErrorStream::Message(L"cannot write to standard output");
    return kExitOutput;
}

std::wstring LinksNotFollowedLine(std::uint64_t links) {
    return links == 1 ? L"1 link to a folder not followed; -L follows it"
                      : std::to_wstring(links) + L" links to folders not followed; -L follows them";
}

unsigned ProcessorCount() {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwNumberOfProcessors > 0 ? info.dwNumberOfProcessors : 1;
}

std::wstring ListName(const Options& options, const Source& source) {
    return EscapePath(source.text, options.form.unixNames);
}

}  // namespace

}  // namespace vextor::scan

int wmain(int argc, wchar_t** argv) {
    using namespace vextor::scan;
    Options options;
    std::wstring error;
    bool parsed = ParseOptions(argc, argv, &options, &error);
    if (parsed && !options.argumentsFrom.empty()) {
        // The user's arguments, as scripts/classify got them, after its own options.
        const std::wstring file = options.argumentsFrom;
        std::vector<std::wstring> arguments;
        DWORD readError = 0;
        if (!ReadArguments(Scanner(options, nullptr).OpenPath(file), &arguments, &readError)) {
            ErrorStream::Message(L"cannot read the arguments in " + EscapePath(file, true) + L": " +
                                 ErrorWords(readError));
            return kExitUsage;
        }
        std::vector<std::wstring> all;
        for (int i = 0; i < argc; ++i) {
            if (std::wstring(argv[i]) != L"--arguments-from=" + file) all.push_back(argv[i]);
        }
        all.insert(all.end(), arguments.begin(), arguments.end());
        std::vector<wchar_t*> pointers;
        for (std::wstring& argument : all) pointers.push_back(&argument[0]);
        options = Options();
        error.clear();
        parsed = ParseOptions(static_cast<int>(pointers.size()), pointers.data(), &options, &error);
    }
    if (!options.programName.empty()) ErrorStream::SetProgram(options.programName);
    if (!parsed) {
        ErrorStream::Message(error);
        return kExitUsage;
    }
    // Nothing to plan: one run gives the help or the version, in any session.
    if (options.listOnly && (options.help || options.version)) return kExitAllClassified;
    if (options.listOnly && !Listable(options)) return WriteText(std::wstring(1, kPlanUnplanned) + L'\0');
    if (options.help) return WriteText(UsageText(ErrorStream::Program()));
    if (options.threads == 0) options.threads = ProcessorCount();

    // Opening the lists needs no scan yet; the scanner only resolves their names.
    Scanner names(options, nullptr);
    bool stdinListed = false;
    for (const Source& source : options.sources) stdinListed |= source.isList && source.text == L"-";
    // A list in a file or on a pipe is copied whole, for the sessions' runs and for a run that
    // redoes them, so that each of its files goes to its own session; one typed at a terminal
    // is classified as it comes, by one run.
    if (options.listOnly && stdinListed &&
        (options.stdinList.empty() || GetFileType(GetStdHandle(STD_INPUT_HANDLE)) == FILE_TYPE_CHAR)) {
        return WriteText(std::wstring(1, kPlanUnplanned) + L'\0');
    }
    if (options.listOnly && stdinListed) {
        DWORD copyError = 0;
        if (!CopyStandardInput(names.OpenPath(options.stdinList), &copyError)) {
            ErrorStream::Message(L"cannot copy standard input: " + ErrorWords(copyError));
            return kExitUsage;
        }
    }
    const std::wstring stdinName =
        options.stdinList.empty() ? std::wstring(L"-") : names.OpenPath(options.stdinList);
    std::vector<std::unique_ptr<PathList>> lists;
    for (const Source& source : options.sources) {
        if (!source.isList) continue;
        if (source.text.empty()) {
            ErrorStream::Message(L"an empty list name was given");
            return kExitUsage;
        }
        const std::wstring openName =
            source.text == L"-" ? stdinName : names.OpenPath(source.text);
        lists.push_back(std::make_unique<PathList>(openName, source.nulSeparated));
        DWORD openError = 0;
        if (!lists.back()->IsOpen(&openError)) {
            ErrorStream::Message(L"cannot read the list " + ListName(options, source) +
                              L": " + ErrorWords(openError));
            return kExitUsage;
        }
    }
    if (options.sources.empty() && !options.version) {
        ErrorStream::Message(L"no path given (see --help)");
        return kExitUsage;
    }

    DetectorLibrary library;
    if (!library.Load(&error)) {
        ErrorStream::Message(error);
        return kExitLibrary;
    }
    if (options.version) {
        std::wstring version;
        if (!library.Version(&version)) {
            ErrorStream::Message(L"vextor.dll carries no version resource");
            return kExitLibrary;
        }
        return WriteText(VersionText(version));
    }

    SetConsoleCtrlHandler(OnConsoleControl, TRUE);
    std::uint64_t unclassified = 0;
    bool outputFailed = false, readerGone = false, listFailed = false;
    {
        StdoutTakeover takeover(options.diagnostics);
        TextStream results(takeover.Results());
        if (options.listOnly) {
            for (const std::wstring& option : SessionOptions(options)) {
                results.Write(kPlanOption + option + L'\0');
            }
        }
        // Declared before the scan: a copy of standard input outlives the scan's use of it.
        std::unique_ptr<Scanner> scanner;
        OrderedScan scan(library.Detector(), options.listOnly ? 1 : options.threads,
                         options.form, &results, ErrorStream::IsConsole() && !options.listOnly);
        g_scan = &scan;
        if (g_interrupted) scan.Stop();
        scanner = std::make_unique<Scanner>(options, &scan);
        if (!options.unixNotes.empty()) {
            // Named before the walks, so that each note keeps one escaper: the records' own.
            std::vector<std::wstring> notes;
            DWORD readError = 0;
            ReadArguments(names.OpenPath(options.unixNotes), &notes, &readError);
            for (const std::wstring& note : notes) {
                if (note.size() < 2) continue;
                scan.AddOutcome(PathNote(note[0] == L'l' ? L"a loop of symbolic links, not followed"
                                                         : L"a link that leads nowhere, not followed",
                                         note.substr(1), options.form.unixNames));
            }
        }
        std::size_t listIndex = 0;
        for (const Source& source : options.sources) {
            if (!source.isList) {
                if (!scanner->ScanPath(source.text)) break;
                continue;
            }
            PathList& list = *lists[listIndex++];
            std::wstring path;
            while (list.Next(&path) && scanner->ScanPath(path)) {
            }
            if (list.ReadFailed()) {
                scan.AddFailure(L"cannot read on in the list " + ListName(options, source) + L": " +
                                ErrorWords(list.ReadError()));
                listFailed = true;
            }
            if (scan.Stopped()) break;
        }
        scan.Finish();
        g_scan = nullptr;
        const std::uint64_t links = scanner->LinksNotFollowed();
        if (links > 0 && !scan.Stopped()) ErrorStream::Message(LinksNotFollowedLine(links));
        unclassified = scan.Unclassified();
        outputFailed = scan.OutputFailed() || results.Failed();
        readerGone = results.ReaderGone();
    }
    if (g_interrupted) {
        ErrorStream::Message(L"interrupted by SIGINT");
        return kExitInterrupted;
    }
    if (outputFailed) {
        if (!readerGone) ErrorStream::Message(L"the results could not be written");
        return kExitOutput;
    }
    if (unclassified > 0 || listFailed) {
        ErrorStream::Message(std::to_wstring(unclassified) +
                          L" path(s) not classified");
        return kExitSome;
    }
    return kExitAllClassified;
}
