/* The one translation unit of the C++ checks that defines IID_IVextor, as a host's would. */
/* <initguid.h> must come between the Windows headers and vextor.h. */
/* clang-format off */
#include <initguid.h>
#include <windows.h>

#include "vextor/vextor.h"
/* clang-format on */

extern "C" const IID* DefinedIid() { return &IID_IVextor; }
