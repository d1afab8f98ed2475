// GetFileType: the decision without a trace, behind the COM edge.
#include <cwchar>

#include "component/caught_exception.h"
#include "component/file_type_decision.h"
#include "component/vextor_object.h"
#include "foundation/thread.h"

namespace vextor::component {

HRESULT STDMETHODCALLTYPE VextorImp::GetFileType(const wchar_t* path, LONG* result) {
    if (result == nullptr) return E_INVALIDARG;
    *result = FT_UNKNOWN;
    if (path == nullptr) return E_INVALIDARG;
    if (PathIsTooLong(std::wcslen(path))) return S_FALSE;
    Nuvo::Thread::ReadyForExceptions();
    // The classifiers end every trouble, no memory or no thread included, in a type code; this
    // is the guard for what they might miss.
    try {
        *result = DecideFileType(path);
        return S_OK;
    } catch (...) {
        *result = FT_UNKNOWN;
        return HresultOfCaughtException();
    }
}

}  // namespace vextor::component
