// A second program that has a file open with share mode 0, as an editor or a backup tool may:
// it prints "held" once it has the file, and lets go when its standard input ends.
#include <cstdio>

#include "foundation/scoped_handle.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 2) {
        std::fputs("usage: hold_file WINDOWS-PATH\n", stderr);
        return 2;
    }
    const Nuvo::ScopedHandle file(CreateFileW(argv[1], GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                              FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.IsValid()) {
        std::fprintf(stderr, "hold_file: cannot open (error %lu)\n", GetLastError());
        return 1;
    }
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "held\n", 5, &written, nullptr);  // no CR
    char byte;
    DWORD read = 0;
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &byte, 1, &read, nullptr) && read > 0) {
    }
    return 0;
}
