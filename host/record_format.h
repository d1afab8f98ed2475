// The forms of a result record and of a path inside a message line.
#ifndef VEXTOR_HOST_RECORD_FORMAT_H
#define VEXTOR_HOST_RECORD_FORMAT_H

#include <string>

#include "host/media_type.h"

namespace vextor::scan {

struct RecordForm {
    bool brief = false;        // -b: no path; with a MIME form, the MIME field alone
    bool mimeType = false;     // --mime-type: the MIME type where the FT_ name stands
    bool mimeCharset = false;  // -i: the MIME type and its character set there
    bool json = false;         // --json: one object per record
    bool nul = false;          // -0: records end with NUL, paths are written as they are
    bool unixNames = false;    // paths are Unix paths, in which a backslash is part of a name
    bool why = false;          // --why: each record ends with the account of its code

    bool WantsMime() const { return mimeType || mimeCharset || json; }
};

// One whole record, its end included.
std::wstring FormatRecord(const RecordForm& form, const Classified& result,
                          const std::wstring& shown);
// The record of a path that failed, for --json ({"path":...,"error":"cause"}); empty in the
// other forms, where the message on standard error is all.
std::wstring FormatFailureRecord(const RecordForm& form, const std::wstring& cause,
                                 const std::wstring& shown);

// ASCII text, such as the type tables' names, as wide text.
std::wstring WidenAscii(const char* ascii);

// Text as a JSON string. Every control character (C0, DEL, C1) is written \u00HH, so that
// the string is safe on a terminal too; a stand-in for a byte that is not UTF-8 becomes U+FFFD.
std::wstring JsonString(const std::wstring& text);

// A path's members of a JSON record: "path", the name itself as a JSON string, and for a
// name that is not UTF-8 "path_bytes" too, its bytes in base64, which open the file.
std::wstring JsonPathMembers(const std::wstring& name);

// A text quoted as a line shows it (EscapePath), as a JSON string: a byte that is not UTF-8
// reads \xHH inside it.
std::wstring JsonName(const std::wstring& name, bool unixNames);

// A path as it stands in a line or a message: a tab, line feed or carriage return becomes \t,
// \n, \r, any other control character (C0, DEL, C1) and any byte that is not UTF-8 \xHH (a
// C1 character as its two UTF-8 bytes, \xc2\x9b for U+009B), and in Unix paths a backslash
// becomes \\, so that every line stays one record, a terminal obeys nothing in a name, and two
// names never look alike.
std::wstring EscapePath(const std::wstring& path, bool unixNames);

}  // namespace vextor::scan

#endif
