// The code page conversions failed the way the system fails them: while one lives, the test
// executable's calls of MultiByteToWideChar and WideCharToMultiByte answer 0 with a chosen last
// error, from the nth call on, and every other call reaches the system.
#ifndef VEXTOR_TESTS_FOUNDATION_FAILING_CONVERSIONS_H
#define VEXTOR_TESTS_FOUNDATION_FAILING_CONVERSIONS_H

#include "foundation/win32.h"

class FailingConversions {
public:
    // `nth` counts the calls of either function from here on; 1 fails the next one.
    FailingConversions(DWORD lastError, int nth = 1);
    ~FailingConversions();
    FailingConversions(const FailingConversions&) = delete;
    FailingConversions& operator=(const FailingConversions&) = delete;

    // False when the executable's import table could not be rewritten.
    bool Installed() const { return installed_; }

private:
    bool installed_ = false;
};

#endif
