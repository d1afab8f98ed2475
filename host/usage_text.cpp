// Every exit status is listed here and in docs/command-line.md alike.
#include "host/usage_text.h"

namespace vextor::scan {

namespace {

const wchar_t kUsageBody[] =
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
    L"too long for vextor.dll (260 UTF-16 units or more in its absolute Windows form) gets a\n"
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
    L"                              failed gets {\"path\":...,\"error\":\"...\"} in its place;\n"
    L"                              a name that is not UTF-8 adds path_bytes, its bytes in base64\n"
    L"  --why                       end each record with the path its code's decision took:\n"
    L"                              the extension's code, the head row that matched, the\n"
    L"                              stream names, the package's first-entry rule, whether the\n"
    L"                              walk ran or why not, the vote's leading counts, and what\n"
    L"                              decided; as one more field, or a \"why\" member in JSON.\n"
    L"                              The account is rebuilt from the component's rules; should\n"
    L"                              it differ from the answer, a line on standard error says\n"
    L"                              so and the exit status is 1\n"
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
    L"Exit status: 0 when every path was classified; 1 when a path does not exist, is not a\n"
    L"regular file, cannot be read, was refused or failed, or a walk met a loop of links; 2 for\n"
    L"a bad option, an empty or unreadable list, or no path; 3 when vextor.dll, its exports or\n"
    L"its detector object cannot be had; 4 when the results could not be written (quietly when\n"
    L"the reader has gone, as in \"| head -1\"); 130 when interrupted by Ctrl-C; 143 when\n"
    L"scripts/classify is ended by SIGTERM.\n";

}  // namespace

std::wstring UsageText(const std::wstring& program) { return L"usage: " + program + kUsageBody; }

std::wstring VersionText(const std::wstring& version) {
    return L"vextor-scan (vextor) " + version + L"\n";
}

}  // namespace vextor::scan
