// GetFileType: the extension's opinion, then the content's, combined.
#include <cwchar>

#include "component/caught_exception.h"
#include "component/vextor_object.h"
#include "detect/content_classifier.h"
#include "detect/extension_classifier.h"
#include "rules/code_combination.h"
#include "rules/path_limits.h"

namespace {

FileTypeCode Classify(const wchar_t* path) {
    const FileTypeCode extensionCode = ClassifyByExtension(path);
    if (IsTextCode(extensionCode)) return extensionCode;
    return CombineCodes(extensionCode, ClassifyByContent(path));
}

}  // namespace

HRESULT STDMETHODCALLTYPE VextorImp::GetFileType(const wchar_t* path, LONG* result) {
    if (result == nullptr) return E_INVALIDARG;
    *result = FT_UNKNOWN;
    if (path == nullptr) return E_INVALIDARG;
    if (std::wcslen(path) >= kPathBufferUnits) return S_FALSE;
    // The classifiers end every trouble, no memory or no thread included, in a type code; this
    // is the guard for what they might miss.
    try {
        *result = Classify(path);
        return S_OK;
    } catch (...) {
        *result = FT_UNKNOWN;
        return HresultOfCaughtException();
    }
}
