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
 * - Threads: one object serves any number of threads at once; it keeps nothing but its
 *   reference count, and AddRef and Release are interlocked. A call does its work on the
 *   calling thread, except for a ZIP archive whose first entry is "[Content_Types].xml": the
 *   call then reads the whole archive (at most 20 MiB less one byte) into memory, walks it on
 *   a worker thread and blocks until the walk ends. It cannot be cancelled. The largest
 *   archive the walker accepts, with 446,201 entries, took 12.7 to 16.4 s per call under Wine
 *   on a loaded machine; a typical package of 20 entries, 3 to 8 ms. Bytes the walk does not
 *   recognise as a record cost it one look at its message queue per 4 bytes, 5.7 to 8.0 s per
 *   MiB under Wine: the longest call, an archive of the largest size holding one local header
 *   and then such bytes, took 114 to 160 s. Calls on the same package from several threads or
 *   processes take turns, and one waits up to 60 s for another before it goes ahead on its own.
 * - Standard output: such a walk prints one line per archive entry and then "Completed" on the
 *   process's stdout, through the C run-time msvcrt.dll. A host that needs its stdout for its
 *   own output either classifies in a child process, or, when it shares msvcrt.dll (mingw-w64
 *   builds do), keeps a _dup of descriptor 1 for itself and points 1 at NUL (see
 *   examples/cpp-host).
 * - Transient file: the walk writes the archive's entry listing to "<package>.log" beside the
 *   package and deletes it before the call returns. Where a file of that name exists already,
 *   it is left as it is and not read; where the folder refuses a new file (read-only media,
 *   no write access), no listing is made. Either way the package's kind stays undecided and
 *   its extension decides: FT_DOCX for ".docx", FT_UNKNOWN for an extension the detector does
 *   not know.
 * - Answers: a path under 260 units always gets S_OK and a code. A missing, unreadable or
 *   locked file is S_OK with FT_UNKNOWN (0), whatever its extension. 260 units or more:
 *   S_FALSE and FT_UNKNOWN, without any file access. A null path or result pointer:
 *   E_INVALIDARG. No other HRESULT comes back: a classification that runs short of memory
 *   (a buffer, the archive image) or of a thread still ends in a type code, as a file that
 *   cannot be read does; a package that cannot be walked takes its extension's code. No
 *   exception leaves a call.
 * - Lifetime: release every object before unloading the DLL; DllCanUnloadNow answers S_OK
 *   always and counts nothing.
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
