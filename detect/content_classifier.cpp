// Content classification: one read of the head, the head scan, and the two hand-overs.
#include "detect/content_classifier.h"

#include "detect/compound_document_classifier.h"
#include "detect/file_access.h"
#include "detect/office_open_xml_classifier.h"
#include "rules/head/head_scan.h"
#include "rules/path_limits.h"

namespace vextor::detect {

FileTypeCode ClassifyByContent(const wchar_t* path, DecisionTrace* trace) {
    wchar_t pathCopy[rules::kPathBufferUnits] = {};
    for (std::size_t i = 0; i + 1 < rules::kPathBufferUnits && path[i] != L'\0'; ++i) {
        pathCopy[i] = path[i];
    }

    // Handed on to the package classifier, which expects zeros beyond the bytes read.
    unsigned char head[rules::kHeadBytes] = {};
    const std::uint32_t count = ReadFileHead(path, head, sizeof head);
    const rules::HeadVerdict verdict = rules::ScanHead(head, count);
    if (trace != nullptr) trace->head = HeadStep{count, verdict};
    switch (verdict.kind) {
        case rules::HeadKind::CompoundDocument:
            return ClassifyCompoundDocument(
                path, trace != nullptr ? &trace->compound.emplace() : nullptr);
        case rules::HeadKind::ZipArchive:
            return ClassifyOfficeOpenXml(pathCopy, head, count,
                                         trace != nullptr ? &trace->package.emplace() : nullptr);
        case rules::HeadKind::Code:
            break;
    }
    return verdict.code;
}

}  // namespace vextor::detect
