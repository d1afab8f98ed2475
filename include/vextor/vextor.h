// What a host includes to use vextor.dll: the detector interface, its identifier, the type
// codes and the signatures of the two exported functions.
#ifndef VEXTOR_VEXTOR_H
#define VEXTOR_VEXTOR_H

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <unknwn.h>
#include <windows.h>

#include "vextor/file_type_code.h"

// {85242AB5-3026-414B-A3EB-46A04B8A1ACB}
inline constexpr IID IID_IVextor = {
    0x85242AB5, 0x3026, 0x414B, {0xA3, 0xEB, 0x46, 0xA0, 0x4B, 0x8A, 0x1A, 0xCB}};

// The detector object. QueryInterface accepts IID_IUnknown and IID_IVextor only; the object
// keeps no state but its reference count, so one object may serve many threads at once.
struct IVextor : public IUnknown {
    // Stores a FileTypeCode in *result and returns S_OK. A path of 260 or more units is
    // refused with S_FALSE and *result = FT_UNKNOWN, without any file access. A null result
    // pointer or a null path is refused with E_INVALIDARG (*result, where it can be written,
    // is FT_UNKNOWN). No other HRESULT comes back: a classification that runs short of memory
    // or of a thread still ends in a type code, as a file that cannot be read does (a package
    // that cannot be walked takes its extension's code). No exception ever leaves this call.
    virtual HRESULT STDMETHODCALLTYPE GetFileType(const wchar_t* path, LONG* result) = 0;
};

// DllGetClassObject: makes a new detector object for every call, whatever the class
// identifier (which may be null), and hands it out with one reference through *object.
// riid is IID_IVextor or IID_IUnknown; any other gives E_NOINTERFACE and *object = null.
// A null riid or a null object pointer gives E_INVALIDARG; no memory gives E_OUTOFMEMORY.
// The identifiers are passed by address, as REFCLSID and REFIID are on the wire.
typedef HRESULT(STDAPICALLTYPE* VextorDllGetClassObject)(const CLSID* clsid, const IID* riid,
                                                         void** object);

// DllCanUnloadNow: always S_OK. The library counts no objects: release every detector
// object before unloading it.
typedef HRESULT(STDAPICALLTYPE* VextorDllCanUnloadNow)();

#endif
