// The one internal header that brings in the Windows API, always with the same settings.
#ifndef VEXTOR_FOUNDATION_WIN32_H
#define VEXTOR_FOUNDATION_WIN32_H

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#endif
