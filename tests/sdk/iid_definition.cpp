/* The one translation unit of the C++ checks that defines IID_IVextor, as a host's would. */
/* clang-format off: <initguid.h> must come between the Windows headers and vextor.h. */
#include <initguid.h>
#include <windows.h>

#include "vextor/vextor.h"
/* clang-format on */

extern "C" const IID* DefinedIid() { return &IID_IVextor; }
