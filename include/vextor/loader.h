/* Loading vextor.dll by path and getting detector objects from it, header-only, for C and C++.
 * Every step answers an HRESULT, so a host can report why it has no detector:
 *
 *   VextorLibrary library = VEXTOR_LIBRARY_INIT;
 *   IVextor* detector = NULL;
 *   HRESULT hr = VextorLoadLibrary(&library, L"C:\\app\\vextor.dll");
 *   if (SUCCEEDED(hr)) hr = VextorCreateDetector(&library, &detector);
 *   ... detector->GetFileType(...) or IVextor_GetFileType(detector, ...) ...
 *   VextorReleaseDetector(&detector);
 *   VextorUnloadLibrary(&library);
 *
 * Pass a full path: a bare name makes Windows search for the DLL, the current folder included.
 * Release every detector before the library is unloaded. A VextorLibrary is not meant to be
 * loaded and unloaded from several threads at once; the detectors it gives are. */
#ifndef VEXTOR_LOADER_H
#define VEXTOR_LOADER_H

#include "vextor/vextor.h"

#ifdef __cplusplus
#define VEXTOR_INLINE inline
#else
#define VEXTOR_INLINE static inline
#endif

typedef struct VextorLibrary {
    HMODULE module;
    VextorDllGetClassObject getClassObject;
    VextorDllCanUnloadNow canUnloadNow;
} VextorLibrary;

#define VEXTOR_LIBRARY_INIT \
    { NULL, NULL, NULL }

/* Loads the DLL at `path` and finds its two exports. S_OK: *library holds the new module, and a
 * module it held before is unloaded, so that loading again leaks nothing. On failure *library
 * is left as it was: E_INVALIDARG for a null argument; HRESULT_FROM_WIN32 of LoadLibraryW's
 * error (0x8007007E for a missing file, 0x800700C1 for a DLL of the other width); or
 * HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND), 0x8007007F, when the DLL lacks an export. */
VEXTOR_INLINE HRESULT VextorLoadLibrary(VextorLibrary* library, const wchar_t* path) {
    VextorLibrary loaded = VEXTOR_LIBRARY_INIT;
    DWORD error;
    if (library == NULL || path == NULL) return E_INVALIDARG;
    loaded.module = LoadLibraryW(path);
    if (loaded.module == NULL) {
        error = GetLastError();
        return error != 0 ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }
    /* Through void (*)(void), the function pointer type that converts to any other without a
     * warning: a FARPROC is no function type of ours. */
    loaded.getClassObject =
        (VextorDllGetClassObject)(void (*)(void))GetProcAddress(loaded.module, "DllGetClassObject");
    loaded.canUnloadNow =
        (VextorDllCanUnloadNow)(void (*)(void))GetProcAddress(loaded.module, "DllCanUnloadNow");
    if (loaded.getClassObject == NULL || loaded.canUnloadNow == NULL) {
        FreeLibrary(loaded.module);
        return HRESULT_FROM_WIN32(ERROR_PROC_NOT_FOUND);
    }
    if (library->module != NULL) FreeLibrary(library->module);
    *library = loaded;
    return S_OK;
}

/* A new detector object with one reference, which the caller owns, in *detector. On failure
 * *detector is null: E_INVALIDARG for a null argument, E_HANDLE when nothing is loaded, or
 * DllGetClassObject's own answer (E_OUTOFMEMORY). */
VEXTOR_INLINE HRESULT VextorCreateDetector(const VextorLibrary* library, IVextor** detector) {
    /* The identifier itself, so that a host needs no definition of IID_IVextor for this. */
    static const IID iid = {
        0x85242AB5, 0x3026, 0x414B, {0xA3, 0xEB, 0x46, 0xA0, 0x4B, 0x8A, 0x1A, 0xCB}};
    void* object = NULL;
    HRESULT hr;
    if (detector == NULL) return E_INVALIDARG;
    *detector = NULL;
    if (library == NULL) return E_INVALIDARG;
    if (library->module == NULL || library->getClassObject == NULL) return E_HANDLE;
    hr = library->getClassObject(&iid, &iid, &object);
    if (FAILED(hr)) return hr;
    if (object == NULL) return E_UNEXPECTED;
    *detector = (IVextor*)object;
    return hr;
}

/* Releases *detector and sets it to null. S_FALSE when it was null already; E_INVALIDARG for a
 * null argument. */
VEXTOR_INLINE HRESULT VextorReleaseDetector(IVextor** detector) {
    IVextor* held;
    if (detector == NULL) return E_INVALIDARG;
    held = *detector;
    if (held == NULL) return S_FALSE;
    *detector = NULL;
#if defined(__cplusplus) && !defined(CINTERFACE)
    held->Release();
#else
    held->lpVtbl->Release(held);
#endif
    return S_OK;
}

/* Unloads the DLL and empties *library. S_FALSE when nothing was loaded; E_INVALIDARG for a null
 * argument; HRESULT_FROM_WIN32 of FreeLibrary's error (the library is emptied all the same). */
VEXTOR_INLINE HRESULT VextorUnloadLibrary(VextorLibrary* library) {
    HMODULE module;
    DWORD error;
    if (library == NULL) return E_INVALIDARG;
    module = library->module;
    library->module = NULL;
    library->getClassObject = NULL;
    library->canUnloadNow = NULL;
    if (module == NULL) return S_FALSE;
    if (!FreeLibrary(module)) {
        error = GetLastError();
        return error != 0 ? HRESULT_FROM_WIN32(error) : E_FAIL;
    }
    return S_OK;
}

#undef VEXTOR_INLINE

#ifdef __cplusplus
namespace vextor {

/* The same steps for C++: the library is unloaded when the object goes. */
class Library {
public:
    Library() : library_() {}
    ~Library() { VextorUnloadLibrary(&library_); }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    HRESULT Load(const wchar_t* path) { return VextorLoadLibrary(&library_, path); }
    HRESULT CreateDetector(IVextor** detector) const {
        return VextorCreateDetector(&library_, detector);
    }
    HRESULT Unload() { return VextorUnloadLibrary(&library_); }
    HMODULE Module() const { return library_.module; }
    VextorDllGetClassObject GetClassObject() const { return library_.getClassObject; }
    VextorDllCanUnloadNow CanUnloadNow() const { return library_.canUnloadNow; }

private:
    VextorLibrary library_;
};

}  // namespace vextor
#endif

#endif
