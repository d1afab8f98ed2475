/* The one translation unit of the C check that defines IID_IVextor, as a host's would. */
/* <initguid.h> must come between the Windows headers and vextor.h. */
/* clang-format off */
#include <windows.h>
#include <initguid.h>
#include "vextor/vextor.h"
/* clang-format on */

const IID* DefinedIid(void) { return &IID_IVextor; }
