// The combination of the two opinions, and the one place a trace is started.
#include "component/file_type_decision.h"

#include <cwchar>

#include "detect/content_classifier.h"
#include "detect/extension_classifier.h"
#include "rules/code_combination.h"

namespace vextor::component {

FileTypeCode DecideFileType(const wchar_t* path, detect::DecisionTrace* trace) {
    const std::size_t units = std::wcslen(path);
    if (trace != nullptr) {
        *trace = detect::DecisionTrace();
        trace->pathUnits = units;
    }
    if (PathIsTooLong(units)) {
        if (trace != nullptr) trace->decidedBy = detect::Decider::PathLength;
        return FT_UNKNOWN;
    }
    const FileTypeCode extensionCode =
        detect::ClassifyByExtension(path, trace != nullptr ? &trace->extension : nullptr);
    if (rules::IsTextCode(extensionCode)) {
        if (trace != nullptr) {
            trace->decidedBy = detect::Decider::Extension;
            trace->code = extensionCode;
        }
        return extensionCode;
    }
    const FileTypeCode contentCode = detect::ClassifyByContent(path, trace);
    const FileTypeCode code = rules::CombineCodes(extensionCode, contentCode);
    if (trace != nullptr) {
        trace->contentCode = contentCode;
        trace->decidedBy = rules::ContentDecides(contentCode) ? detect::Decider::Content
                                                              : detect::Decider::Extension;
        trace->code = code;
    }
    return code;
}

}  // namespace vextor::component
