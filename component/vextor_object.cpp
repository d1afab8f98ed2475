// Reference counting and interface lookup of the detector object.
// clang-format off
// The DLL's one definition of IID_IVextor: <initguid.h> between the Windows headers and
// vextor.h turns its DEFINE_GUID into a definition.
#include "foundation/win32.h"
#include <initguid.h>
#include "vextor/vextor.h"
// clang-format on

#include "component/vextor_object.h"

#include <cstring>

namespace vextor::component {

HRESULT STDMETHODCALLTYPE Vextor::QueryInterface(REFIID riid, void** object) {
    return Query(&riid, object);
}

HRESULT Vextor::Query(const IID* riid, void** object) {
    if (object == nullptr) return E_INVALIDARG;
    *object = nullptr;
    if (riid == nullptr) return E_INVALIDARG;
    if (std::memcmp(riid, &IID_IUnknown, sizeof(IID)) != 0 &&
        std::memcmp(riid, &IID_IVextor, sizeof(IID)) != 0) {
        return E_NOINTERFACE;
    }
    *object = static_cast<IVextor*>(this);
    static_cast<IVextor*>(this)->AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE Vextor::AddRef() {
    return static_cast<ULONG>(InterlockedIncrement(&references_));
}

ULONG STDMETHODCALLTYPE Vextor::Release() {
    const LONG remaining = InterlockedDecrement(&references_);
    if (remaining == 0) delete this;
    return static_cast<ULONG>(remaining);
}

}  // namespace vextor::component
