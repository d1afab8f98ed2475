// The forms of a result record and of a path inside a message line.
#ifndef VEXTOR_HOST_RECORD_FORMAT_H
#define VEXTOR_HOST_RECORD_FORMAT_H

#include <string>

namespace vextor::scan {

struct RecordForm {
    bool brief = false;      // -b: no path
    bool mimeType = false;   // --mime-type: the MIME type where the FT_ name stands
    bool json = false;       // --json: one object per record
    bool nul = false;        // -0: records end with NUL, paths are written as they are
    bool unixNames = false;  // paths are Unix paths, in which a backslash is part of a name
    bool why = false;        // --why: each record ends with the account of its code
};

// One whole record, its end included.
std::wstring FormatRecord(const RecordForm& form, long code, const std::wstring& shown);

// ASCII text, such as the type tables' names, as wide text.
std::wstring Widen(const char* ascii);

// `text` as a JSON string, quotes included.
std::wstring JsonString(const std::wstring& text);

// A path as it stands in a line: a tab, line feed or carriage return becomes \t, \n, \r, and
// in Unix paths a backslash becomes \\, so that every line stays one record.
std::wstring EscapePath(const std::wstring& path, bool unixNames);

}  // namespace vextor::scan

#endif
