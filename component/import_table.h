// Rewrites entries of a loaded module's import address table: every call the module makes
// through such an entry goes to the replacement.
#ifndef VEXTOR_COMPONENT_IMPORT_TABLE_H
#define VEXTOR_COMPONENT_IMPORT_TABLE_H

#include "foundation/win32.h"

namespace vextor::component {

// Points every entry of `module`'s import table for `function` of `library` (compared without
// case) at `replacement`; answers the address the entries held, or null when the module
// imports no such function or an entry cannot be written.
void* PatchImport(HMODULE module, const char* library, const char* function, void* replacement);

}  // namespace vextor::component

#endif
