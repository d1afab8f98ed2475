// How the extension's code and the content's code make the one answer.
#ifndef VEXTOR_RULES_CODE_COMBINATION_H
#define VEXTOR_RULES_CODE_COMBINATION_H

#include "vextor/file_type_code.h"

// The extension's text codes are final: the content is then not looked at.
constexpr bool IsTextCode(FileTypeCode code) {
    return code == FT_TEXT_ANSI || code == FT_TEXT_UTF8 || code == FT_TEXT_UTF16;
}

// The content decides unless it left the kind undecided.
constexpr bool ContentDecides(FileTypeCode contentCode) { return contentCode != FT_XLS_DOC_OLD; }

constexpr FileTypeCode CombineCodes(FileTypeCode extensionCode, FileTypeCode contentCode) {
    return ContentDecides(contentCode) ? contentCode : extensionCode;
}

#endif
