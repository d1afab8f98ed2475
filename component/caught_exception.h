// The one way an exception becomes an HRESULT at the component's edge, where none may pass.
#ifndef VEXTOR_COMPONENT_CAUGHT_EXCEPTION_H
#define VEXTOR_COMPONENT_CAUGHT_EXCEPTION_H

#include "foundation/win32.h"

namespace vextor::component {

// Called inside a catch (...) block: E_OUTOFMEMORY for a failed allocation (std::bad_alloc or
// the library's OutOfMemoryException), E_UNEXPECTED for anything else.
HRESULT HresultOfCaughtException() noexcept;

}  // namespace vextor::component

#endif
