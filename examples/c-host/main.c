/* c-host: prints "code<TAB>FT_NAME<TAB>MIME type<TAB>path" for each path given, through the C
 * view of IVextor (lpVtbl, with the COBJMACROS call macros). A package's archive walk prints
 * its own lines on stdout as well; see cpp-host for keeping them apart. */
#define COBJMACROS
#include <stdio.h>
#include <wchar.h>

#include "vextor/loader.h"

int wmain(int argc, wchar_t** argv) {
    wchar_t dll[MAX_PATH];
    DWORD length = GetModuleFileNameW(NULL, dll, MAX_PATH);
    VextorLibrary library = VEXTOR_LIBRARY_INIT;
    IVextor* detector = NULL;
    HRESULT hr;
    int i;

    /* vextor.dll from this program's own folder, by its full path. */
    while (length > 0 && dll[length - 1] != L'\\') --length;
    dll[length] = L'\0';
    wcsncat(dll, L"vextor.dll", MAX_PATH - length - 1);
    hr = VextorLoadLibrary(&library, dll);
    if (SUCCEEDED(hr)) hr = VextorCreateDetector(&library, &detector);
    if (FAILED(hr)) {
        fprintf(stderr, "cannot use %ls: error 0x%08lX\n", dll, (unsigned long)hr);
        VextorUnloadLibrary(&library);
        return 2;
    }

    for (i = 1; i < argc; ++i) {
        LONG code = FT_UNKNOWN;
        const char* name;
        const char* mime;
        hr = IVextor_GetFileType(detector, argv[i], &code);
        if (hr != S_OK) {
            /* S_FALSE: 260 units or more; E_INVALIDARG and the rest cannot come from here. */
            fprintf(stderr, "not classified (0x%08lX): %ls\n", (unsigned long)hr, argv[i]);
            continue;
        }
        name = VextorTypeName(code);
        mime = VextorTypeMimeType(code);
        printf("%ld\t%s\t%s\t%ls\n", (long)code, name ? name : "FT_?", mime ? mime : "-", argv[i]);
    }

    /* Every object is released before the DLL goes. */
    VextorReleaseDetector(&detector);
    VextorUnloadLibrary(&library);
    return 0;
}
