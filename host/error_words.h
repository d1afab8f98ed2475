// What a Windows error means, in the words a message line gives it.
#ifndef VEXTOR_HOST_ERROR_WORDS_H
#define VEXTOR_HOST_ERROR_WORDS_H

#include <string>

#include "foundation/win32.h"

namespace vextor::scan {

// "permission denied", "in use by another program", ...; for an error without words of our
// own, the system's text with the number after it.
std::wstring ErrorWords(DWORD error);
// The same for an HRESULT, with its number after the words: "no such file (0x8007007E)".
std::wstring HresultWords(HRESULT hr);

}  // namespace vextor::scan

#endif
