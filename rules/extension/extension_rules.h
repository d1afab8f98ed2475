// Byte-level rules of the extension classifier: the extension taken from a path, the list of
// known extensions, and the text encoding told from a byte-order mark. No file access here.
#ifndef VEXTOR_RULES_EXTENSION_RULES_H
#define VEXTOR_RULES_EXTENSION_RULES_H

#include <cstdint>

#include "rules/path_limits.h"
#include "vextor/file_type_code.h"

namespace vextor::rules {

// Copies into `extension` (kPathBufferUnits units) the text after the last dot that follows
// the last backslash of `path`, with A-Z folded to a-z and nothing else changed. Answers
// false, leaving `extension` empty, when there is no backslash or no dot after it. The path
// must be shorter than kPathBufferUnits units.
bool ExtractExtension(const wchar_t* path, wchar_t* extension);

// What an extension yields from the extension list; "txt" yields FT_TEXT_ANSI with `isText`
// set, since its real code depends on the file's first bytes.
FileTypeCode LookUpExtension(const wchar_t* extension, bool* isText);

// The text code of a "txt" file from its first `count` bytes: FT_UNKNOWN below 3 bytes.
FileTypeCode TextCodeFromHead(const unsigned char* head, std::uint32_t count);

}  // namespace vextor::rules

#endif
