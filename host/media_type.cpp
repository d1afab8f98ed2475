// The image's own type comes from the signature row; code 0 is named as `file` names content it
// does not know; every other code has one type, from the type table. A character set is told
// only by codes that fix it: a byte-order mark's text, or a binary format.
#include "host/media_type.h"

#include "vextor/file_type_info.h"

namespace vextor::scan {

namespace {

struct TextCharset {
    long code;
    const char* charset;  // null: text, in a character set the code does not tell
};

// clang-format off
constexpr TextCharset kTextKinds[] = {
    {FT_TEXT_ANSI, nullptr},
    {FT_TEXT_UTF8, "utf-8"},
    {FT_TEXT_UTF16, "utf-16"},  // either byte order: the code does not tell which
    {FT_RTF, nullptr},
    {FT_XML, nullptr},
    {FT_HTML, nullptr},
    {FT_EML, nullptr},
    {FT_EPS, nullptr},
};
// clang-format on

}  // namespace

const char* MimeTypeOf(const Classified& result) {
    if (result.code == FT_UNKNOWN)
        return result.empty ? "inode/x-empty" : "application/octet-stream";
    if (result.code == FT_IMAGE) return result.imageMime;
    return VextorTypeMimeType(result.code);
}

const char* CharsetOf(long code) {
    for (const TextCharset& kind : kTextKinds) {
        if (kind.code == code) return kind.charset;
    }
    return "binary";
}

}  // namespace vextor::scan
