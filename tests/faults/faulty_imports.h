// The imported functions the fault host can fail, each with a replacement that fails it the
// documented way (its failure value, and its last error or errno) when the plan says so, and
// otherwise calls the real function.
#ifndef VEXTOR_TESTS_FAULTS_FAULTY_IMPORTS_H
#define VEXTOR_TESTS_FAULTS_FAULTY_IMPORTS_H

#include <string>
#include <vector>

#include "foundation/win32.h"
#include "tests/faults/fault_plan.h"

struct FaultyImport {
    const char* library;
    const char* name;
    void* replacement;
    void** real;
    std::vector<Way> ways;
    bool patched = false;  // the module imports it, and its entries now lead to `replacement`
};

// In a fixed order; a Fault's function is an index into it.
std::vector<FaultyImport>& FaultyImports();

// Patches every function of the table that `module` imports; answers how many.
int PatchFaultyImports(HMODULE module);

// The index of `name`, or -1.
int FaultyImportIndex(const std::string& name);

#endif
