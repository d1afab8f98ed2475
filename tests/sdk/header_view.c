/* vextor.h and vextor/loader.h as a C99 host sees them: the lpVtbl view and its call macros
 * against the real DLL, and IID_IVextor defined in another translation unit. */
#define COBJMACROS
#include <stdio.h>
#include <string.h>
#include <wchar.h>

#include "vextor/loader.h"

#if defined(WIN32_LEAN_AND_MEAN) || defined(NOMINMAX)
#error vextor.h changed the Windows settings of the host
#endif

/* Drives the detector DLL from plain C, from loading to unloading, and returns 0 only if every
   check held. A failed check is printed and counted, and the run goes on unless no detector was
   created. The interface identifier comes from another translation unit through this function, so
   linking is tested along with the calls. */
const IID* DefinedIid(void);

static int failures = 0;
#define CHECK(condition)                                                   \
    do {                                                                   \
        if (!(condition)) {                                                \
            printf("%s:%d: failed: %s\n", __FILE__, __LINE__, #condition); \
            ++failures;                                                    \
        }                                                                  \
    } while (0)

static void PathBesideExecutable(const wchar_t* name, wchar_t* path, DWORD units) {
    /* The length is 0 on failure, which leaves just the bare name. Otherwise the loop stops after
       the last backslash, which is kept: "C:\t\view.exe" becomes "C:\t\". */
    DWORD length = GetModuleFileNameW(NULL, path, units);
    while (length > 0 && path[length - 1] != L'\\') --length;
    path[length] = L'\0';
    /* The count given to wcsncat leaves out the terminator it adds, hence the extra 1. */
    wcsncat(path, name, units - length - 1);
}

int main(void) {
    OPENFILENAMEW dialog; /* commdlg.h is still there: no WIN32_LEAN_AND_MEAN */
    wchar_t dll[MAX_PATH], pdf[MAX_PATH];
    VextorLibrary library = VEXTOR_LIBRARY_INIT;
    IVextor* detector = NULL;
    IVextor* again = NULL;
    LONG code = -1;
    HANDLE file;
    DWORD written = 0;

    (void)dialog;
    /* Equal addresses prove that both units share one object; the next check compares the
       contents. */
    CHECK(DefinedIid() == &IID_IVextor);
    CHECK(IsEqualIID(&IID_IVextor, DefinedIid()));
    CHECK(strcmp(VextorTypeName(FT_PDF), "FT_PDF") == 0);
    CHECK(strcmp(VextorTypeMimeType(FT_PDF), "application/pdf") == 0);

    PathBesideExecutable(L"vextor.dll", dll, MAX_PATH);
    CHECK(VextorLoadLibrary(&library, dll) == S_OK);
    CHECK(VextorCreateDetector(&library, &detector) == S_OK);
    if (detector == NULL) return 1;

    CHECK(IVextor_QueryInterface(detector, &IID_IVextor, (void**)&again) == S_OK);
    CHECK(again == detector);
    /* Creation gave one reference and QueryInterface a second, so this makes 3. The two releases
       leave one for VextorReleaseDetector. */
    CHECK(IVextor_AddRef(detector) == 3);
    CHECK(IVextor_Release(detector) == 2);
    CHECK(IVextor_Release(again) == 1);

    GetTempPathW(MAX_PATH, pdf);
    wcsncat(pdf, L"vextor-c-view.pdf", MAX_PATH - wcslen(pdf) - 1);
    file = CreateFileW(pdf, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    CHECK(file != INVALID_HANDLE_VALUE);
    WriteFile(file, "%PDF-1.4\n", 9, &written, NULL);
    /* The file was opened with share mode 0, so it can't be opened again for reading until this
       handle is closed. */
    CloseHandle(file);
    CHECK(IVextor_GetFileType(detector, pdf, &code) == S_OK);
    CHECK(code == FT_PDF);
    DeleteFileW(pdf);
    CHECK(IVextor_GetFileType(detector, NULL, &code) == E_INVALIDARG);

    /* The detector goes before the library, since its code lives in the DLL being unloaded. */
    CHECK(VextorReleaseDetector(&detector) == S_OK);
    CHECK(VextorUnloadLibrary(&library) == S_OK);
    printf("%s\n", failures == 0 ? "C view: all checks passed" : "C view: checks failed");
    return failures == 0 ? 0 : 1;
}
