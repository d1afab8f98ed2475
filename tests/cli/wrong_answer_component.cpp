// A detector that answers FT_PDF for every path, in a DLL of the component's face: beside a
// copy of vextor-scan it makes every account but a PDF's disagree with the answer.
#include <new>

#include "foundation/win32.h"
#include "vextor/vextor.h"

namespace {

class WrongAnswer final : public IVextor {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override {
        if (object == nullptr) return E_INVALIDARG;
        if (riid != __uuidof(IUnknown) && riid != __uuidof(IVextor)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IVextor*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return InterlockedIncrement(&count_); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG count = InterlockedDecrement(&count_);
        if (count == 0) delete this;
        return static_cast<ULONG>(count);
    }
    HRESULT STDMETHODCALLTYPE GetFileType(const wchar_t* path, LONG* result) override {
        if (path == nullptr || result == nullptr) return E_INVALIDARG;
        *result = FT_PDF;
        return S_OK;
    }

private:
    LONG count_ = 0;
};

}  // namespace

extern "C" HRESULT STDAPICALLTYPE VextorGetClassObject(const CLSID* /*clsid*/, const IID* riid,
                                                       void** object) {
    if (object == nullptr || riid == nullptr) return E_INVALIDARG;
    *object = nullptr;
    WrongAnswer* detector = new (std::nothrow) WrongAnswer();
    if (detector == nullptr) return E_OUTOFMEMORY;
    detector->AddRef();
    const HRESULT hr = detector->QueryInterface(*riid, object);
    detector->Release();
    return hr;
}

extern "C" HRESULT STDAPICALLTYPE VextorCanUnloadNow() { return S_OK; }
