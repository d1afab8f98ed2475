// The library's entry points. The .def file exports the two functions under their COM names;
// they are defined here with pointer parameters so that null identifiers can be refused.
#include "component/caught_exception.h"
#include "component/exception_warm_up.h"
#include "component/vextor_object.h"

using vextor::component::HresultOfCaughtException;
using vextor::component::Vextor;
using vextor::component::WarmUpExceptions;

extern "C" HRESULT STDAPICALLTYPE VextorGetClassObject(const CLSID* /*clsid*/, const IID* riid,
                                                       void** object) {
    if (object == nullptr || riid == nullptr) {
        if (object != nullptr) *object = nullptr;
        return E_INVALIDARG;
    }
    *object = nullptr;
    vextor::component::WarmUpExceptions();
    try {
        vextor::component::Vextor* vextor = new vextor::component::Vextor();
        vextor->AddRef();
        const HRESULT hr = vextor->Query(riid, object);
        vextor->Release();
        return hr;
    } catch (...) {
        return vextor::component::HresultOfCaughtException();
    }
}

extern "C" HRESULT STDAPICALLTYPE VextorCanUnloadNow() { return S_OK; }

extern "C" BOOL WINAPI DllMain(HINSTANCE /*module*/, DWORD /*reason*/, LPVOID /*reserved*/) {
    return TRUE;
}
