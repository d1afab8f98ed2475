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
 * The host contract.
 * - Threads: one object serves any number of threads at once; the object keeps nothing but its
 *   reference count, and AddRef and Release are interlocked. Each call does its whole work on
 *   the calling thread, except for a ZIP package whose first entry is "[Content_Types].xml":
 *   the call then walks the whole archive (up to 20 MiB less one byte, read into memory) on a
 *   worker thread and blocks until the walk ends. The largest such archive measured about 1.5 s
 *   under Wine on one core; a call is never cancelled from outside.
 * - Standard output: such a walk prints one line per archive entry and "Completed" on the host
 *   process's stdout (the C run-time's stream). A host that uses its stdout for its own output
 *   classifies in a child process, or points the stream elsewhere (freopen, _dup2) for the call.
 * - Transient file: the same walk writes the archive's entry listing to "<package>.log" beside
 *   the package and deletes it before the call returns; the folder must be writable. Where that
 *   file already exists it is neither read, changed nor deleted, and so is where the folder is
 *   read-only: the listing cannot be made, no top folder is found, and the package's code falls
 *   back to its extension (FT_DOCX for .docx, FT_UNKNOWN for an unknown extension). Two calls on
 *   the same package in one process wait for each other.
 * - Answers: GetFileType returns S_OK with a code for every path under 260 units. A missing,
 *   unreadable or empty file is S_OK with FT_UNKNOWN (0), or the extension's code when the
 *   extension is that of a text file. 260 units or more is S_FALSE with FT_UNKNOWN, without any
 *   file access. A null path or result pointer is E_INVALIDARG. No memory for the work is
 *   E_OUTOFMEMORY, any other internal failure E_UNEXPECTED; both with FT_UNKNOWN.
 * - Lifetime: release every object before unloading the DLL; DllCanUnloadNow always answers
 *   S_OK and counts nothing.
 * The meaning of each code: VextorTypeDescription (vextor/file_type_info.h). */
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
