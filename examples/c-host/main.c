/* c-host: prints "code<TAB>FT_NAME<TAB>MIME type<TAB>path" for each path given, through the C
 * view of IVextor (lpVtbl, with the COBJMACROS call macros), getting its detector as a generic
 * COM host does: the object as IUnknown, then QueryInterface. A package's archive walk prints
 * its own lines on stdout as well; see cpp-host for keeping them apart. With --binary-stdout
 * first, stdout is put in binary mode, which turns those lines into UTF-16LE (see the README).
 *
 * COBJMACROS comes before every Windows header: the IUnknown_ macros are defined by <unknwn.h>,
 * which <windows.h> brings in, and a header is read only once. */
#define COBJMACROS
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

/* This file defines IID_IVextor: <initguid.h> after the Windows headers, before vextor's. */
#include <initguid.h>

#include "vextor/loader.h"

int wmain(int argc, wchar_t** argv) {
    wchar_t dll[MAX_PATH];
    DWORD length = GetModuleFileNameW(NULL, dll, MAX_PATH);
    VextorLibrary library = VEXTOR_LIBRARY_INIT;
    IUnknown* object = NULL;
    IVextor* detector = NULL;
    HRESULT hr;
    int first = 1;
    int i;

    if (argc > 1 && wcscmp(argv[1], L"--binary-stdout") == 0) {
        _setmode(_fileno(stdout), _O_BINARY);
        first = 2;
    }

    /* vextor.dll from this program's own folder, by its full path. */
    while (length > 0 && dll[length - 1] != L'\\') --length;
    dll[length] = L'\0';
    wcsncat(dll, L"vextor.dll", MAX_PATH - length - 1);
    hr = VextorLoadLibrary(&library, dll);
    if (SUCCEEDED(hr)) hr = library.getClassObject(NULL, &IID_IUnknown, (void**)&object);
    if (SUCCEEDED(hr)) {
        hr = IUnknown_QueryInterface(object, &IID_IVextor, (void**)&detector);
        IUnknown_Release(object);
    }
    if (FAILED(hr)) {
        fprintf(stderr, "cannot use %ls: error 0x%08lX\n", dll, (unsigned long)hr);
        VextorUnloadLibrary(&library);
        return 2;
    }

    for (i = first; i < argc; ++i) {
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
    IVextor_Release(detector);
    VextorUnloadLibrary(&library);
    return 0;
}
