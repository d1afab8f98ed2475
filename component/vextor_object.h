// The detector object behind IVextor: VextorImp does the work, Vextor adds the reference count.
#ifndef VEXTOR_COMPONENT_VEXTOR_OBJECT_H
#define VEXTOR_COMPONENT_VEXTOR_OBJECT_H

#include "vextor/vextor.h"

namespace vextor::component {

// Implements GetFileType; has no data and leaves IUnknown to the concrete class.
class VextorImp : public IVextor {
public:
    HRESULT STDMETHODCALLTYPE GetFileType(const wchar_t* path, LONG* result) override;
    virtual ~VextorImp() = default;
};

class Vextor final : public VextorImp {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // The pointer-taking form behind both QueryInterface and DllGetClassObject, so that a
    // null identifier can be refused.
    HRESULT Query(const IID* riid, void** object);

private:
    LONG references_ = 0;
};

}  // namespace vextor::component

#endif
