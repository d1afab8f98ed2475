// The options in words, written for docs/command-line.md's reader too; the exit statuses come
// from their table.
#include "host/usage_text.h"

#include <string_view>

#include "component/file_type_decision.h"
#include "host/exit_codes.h"

namespace vextor::scan {

namespace {

constexpr std::size_t kLineUnits = 92;
constexpr std::size_t kMeaningColumn = 7;

// "  STATUS meaning", the meaning wrapped at word ends into its column.
std::wstring ExitCodeLines(const ExitCode& code) {
    std::wstring status = std::to_wstring(code.status);
    std::wstring text = L"  " + status + std::wstring(kMeaningColumn - 2 - status.size(), L' ');
    std::size_t column = kMeaningColumn;
    const std::wstring meaning = code.meaning;
    for (std::size_t start = 0; start < meaning.size();) {
        std::size_t end = meaning.find(L' ', start);
        if (end == std::wstring::npos) end = meaning.size();
        const std::wstring word = meaning.substr(start, end - start);
        if (column > kMeaningColumn && column + 1 + word.size() > kLineUnits) {
            text += L"\n" + std::wstring(kMeaningColumn, L' ');
            column = kMeaningColumn;
        } else if (column > kMeaningColumn) {
            text += L' ';
            ++column;
        }
        text += word;
        column += word.size();
        start = end + 1;
    }
    return text + L"\n";
}

const wchar_t kOptionsText[] =
    L" [OPTION]... [PATH]...\n"
    L"Classifies each file, and each file below each folder (recursively, in ordinal order of\n"
    L"names), with vextor.dll from this program's own folder. For each file one record goes to\n"
    L"standard output: the type code, its FT_ name and the path, tab-separated, in UTF-8, ended\n"
    L"by a line feed. Records come in the order of the paths and lists given. The path is the\n"
    L"one given, and for a file found in a folder that path joined with the name below it. In a\n"
    L"path, a tab, a line feed and a carriage return are written \\t, \\n and \\r, any other\n"
    L"control character and a byte that is not UTF-8 \\xHH, and in a Unix path a backslash\n"
    L"\\\\, so that each line stays one record, a terminal obeys nothing in a name, and two names\n"
    L"never look alike; messages write paths alike. \"-\" classifies what standard input holds\n"
    L"(shown as \"-\").\n"
    L"\n"
    L"A path that cannot be classified gets a line on standard error that says why, and no\n"
    L"record: \"no such file or folder\", \"not a regular file\" (a FIFO, a socket or a device is\n"
    L"never opened), \"permission denied\", \"in use by another program\", and the like. A path\n"
    L"too long for vextor.dll (@LIMIT@ UTF-16 units or more in its absolute Windows form) gets a\n"
    L"line that says its count and the limit. A name that Windows would open as another one (a\n"
    L"trailing dot or space, a device name such as nul or aux.c, a backslash) gets a line that\n"
    L"says so, whether given or met in a walk. A walk names the links it cannot follow, and\n"
    L"counts in one line at its end the links to folders it does not enter; it passes over the\n"
    L"entry listings that a classification under way holds beside a package (\"<package>.log\").\n"
    L"\n"
    L"  -f FILE, --files-from=FILE  read paths from FILE, one per line (\"-\": standard input)\n"
    L"  --files0-from=FILE          read paths from FILE, each ended by NUL\n"
    L"  -0, --null                  paths in -f lists are ended by NUL, and each record is\n"
    L"                              ended by NUL, with its path as it is, byte for byte\n"
    L"  -b, --brief                 leave the path out of each record; with --mime-type or -i,\n"
    L"                              the MIME field alone, as `file -b --mime-type` prints it\n"
    L"  --mime-type                 the MIME type in place of the FT_ name (an image's own type,\n"
    L"                              such as image/png; for code 0 inode/x-empty or\n"
    L"                              application/octet-stream; empty where a kind has none)\n"
    L"  -i, --mime                  the MIME type and, where the code tells it, the character\n"
    L"                              set (\"text/plain; charset=utf-8\", \"image/png; "
    L"charset=binary\")\n"
    L"  --json                      one JSON object per record: path, code, name, mime (null\n"
    L"                              where the kind has none), and charset with -i; a path that\n"
    L"                              failed gets {\"path\":...,\"error\":\"...\"} in its place,\n"
    L"                              as does each link to a folder that a walk did not enter;\n"
    L"                              a name that is not UTF-8 adds path_bytes, its bytes in base64\n"
    L"  --why                       end each record with the path its code's decision took:\n"
    L"                              what the extension gives, the signature found, the names\n"
    L"                              found in a compound document, a package's first local\n"
    L"                              header, whether the walk ran or why not, the entries and\n"
    L"                              the leading top folders, and what decided; as one more\n"
    L"                              field, or a \"why\" member in JSON. The account is the\n"
    L"                              component's decision made again with a trace; should it\n"
    L"                              differ from the DLL's answer, a line on standard error\n"
    L"                              says so and the exit status is 1\n"
    L"  -L, --dereference           a walk enters links to folders too, but never one that\n"
    L"                              leads back into a folder it is walking\n"
    L"  -h, --no-dereference        a walk does not enter links to folders (the default)\n"
    L"  -j N, --jobs=N              classify on N threads that share one detector object\n"
    L"                              (default: the number of processors); the output is the\n"
    L"                              same, byte for byte, for any N\n"

    L"  --diagnostics               let the component's own lines (archive entries,\n"
    L"                              \"Completed\") through, on standard error\n"
    L"  --version                   the version in vextor.dll's version resource\n"
    L"  --help                      this text\n"
    L"Short options may be combined, as in -b0 or -bj4.\n"
    L"\n"
    L"When standard error is a console and a scan has taken over a second, a line there shows\n"
    L"the files done, the files found and the rate; it is erased at the end.\n"
    L"\n"
    L"Exit status:\n";

}  // namespace

std::wstring UsageText(const std::wstring& program) {
    std::wstring text = L"usage: " + program + kOptionsText;
    constexpr std::wstring_view kLimit = L"@LIMIT@";
    text.replace(text.find(kLimit), kLimit.size(), std::to_wstring(component::kPathLimitUnits));
    for (const ExitCode& code : kExitCodes) text += ExitCodeLines(code);
    return text;
}

std::wstring VersionText(const std::wstring& version) {
    return L"vextor-scan (vextor) " + version + L"\n";
}

}  // namespace vextor::scan
