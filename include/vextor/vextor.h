/* What a host includes to use vextor.dll, from C or C++: the detector interface IVextor, its
 * identifier, the type codes with their names, descriptions and MIME types, and the signatures
 * of the two exported functions. Laid out as MIDL-made headers are: the C++ interface, and for C
 * (or with CINTERFACE defined) the IVextorVtbl view through lpVtbl, with the IVextor_ call
 * macros under COBJMACROS. It defines nothing that changes the host's other headers.
 *
 * Identifier. IID_IVextor is declared here and defined, as with every DEFINE_GUID, in the one
 * translation unit that includes <initguid.h> before this header. C++ code may use
 * __uuidof(IVextor) instead (IID_PPV_ARGS, ComPtr::As), which needs no definition.
 *
 * Loading. The DLL is loaded by path, never linked: no import library is shipped, because
 * another DLL exports a function of the same name. vextor/loader.h does the loading.
 *
 * C hosts: define COBJMACROS before the first Windows header (this one includes <windows.h>),
 * or the IUnknown_ call macros of <unknwn.h> stay undefined.
 *
 * The host contract (threads, standard output, the transient "<package>.log" beside a
 * package, the answers and HRESULTs, lifetime) is in the host guide, the one place it is kept:
 * docs/host-guide.md in the sources, share/doc/vextor/host-guide.md in an installed package. In
 * short: GetFileType blocks its caller, any number of threads may share one object, and every
 * object is released before the DLL is unloaded. The meaning of each code: VextorTypeDescription
 * (vextor/file_type_info.h). */
#ifndef VEXTOR_VEXTOR_H
#define VEXTOR_VEXTOR_H

#include <unknwn.h>
#include <windows.h>

#include "vextor/file_type_code.h"
#include "vextor/file_type_info.h"

/* {85242AB5-3026-414B-A3EB-46A04B8A1ACB} */
DEFINE_GUID(IID_IVextor, 0x85242AB5, 0x3026, 0x414B, 0xA3, 0xEB, 0x46, 0xA0, 0x4B, 0x8A, 0x1A,
            0xCB);

#ifndef __IVextor_FWD_DEFINED__
#define __IVextor_FWD_DEFINED__
typedef interface IVextor IVextor;
#endif

#if defined(__cplusplus) && !defined(CINTERFACE)

/* The detector object. QueryInterface accepts IID_IUnknown and IID_IVextor only. */
MIDL_INTERFACE("85242AB5-3026-414B-A3EB-46A04B8A1ACB")
IVextor : public IUnknown {
    /* Stores a FileTypeCode in *result; the answers are those of the host contract above. */
    virtual HRESULT STDMETHODCALLTYPE GetFileType(const wchar_t* path, LONG* result) = 0;
};

#ifdef __CRT_UUID_DECL
__CRT_UUID_DECL(IVextor, 0x85242AB5, 0x3026, 0x414B, 0xA3, 0xEB, 0x46, 0xA0, 0x4B, 0x8A, 0x1A, 0xCB)
#endif

#else

typedef struct IVextorVtbl {
    BEGIN_INTERFACE
    HRESULT(STDMETHODCALLTYPE* QueryInterface)(IVextor* This, REFIID riid, void** object);
    ULONG(STDMETHODCALLTYPE* AddRef)(IVextor* This);
    ULONG(STDMETHODCALLTYPE* Release)(IVextor* This);
    HRESULT(STDMETHODCALLTYPE* GetFileType)(IVextor* This, const wchar_t* path, LONG* result);
    END_INTERFACE
} IVextorVtbl;

interface IVextor {
    CONST_VTBL struct IVextorVtbl* lpVtbl;
};

#ifdef COBJMACROS
#define IVextor_QueryInterface(This, riid, object) \
    ((This)->lpVtbl->QueryInterface(This, riid, object))
#define IVextor_AddRef(This) ((This)->lpVtbl->AddRef(This))
#define IVextor_Release(This) ((This)->lpVtbl->Release(This))
#define IVextor_GetFileType(This, path, result) ((This)->lpVtbl->GetFileType(This, path, result))
#endif

#endif

/* DllGetClassObject: makes a new detector object for every call, whatever the class identifier
 * (which may be null), and hands it out with one reference through *object. riid is IID_IVextor
 * or IID_IUnknown; any other gives E_NOINTERFACE and *object = null. A null riid or a null
 * object pointer gives E_INVALIDARG; no memory gives E_OUTOFMEMORY. The identifiers are passed
 * by address, as REFCLSID and REFIID are on the wire. */
typedef HRESULT(STDAPICALLTYPE* VextorDllGetClassObject)(const CLSID* clsid, const IID* riid,
                                                         void** object);

/* DllCanUnloadNow: always S_OK. The library counts no objects: release every detector object
 * before unloading it. */
typedef HRESULT(STDAPICALLTYPE* VextorDllCanUnloadNow)(void);

#endif
