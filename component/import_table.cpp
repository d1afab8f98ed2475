// The import table walk: the descriptors, their name thunks beside the address thunks.
#include "component/import_table.h"

#include <cstring>

namespace vextor::component {

namespace {

// Finds a function by name among a loaded module's imports and swaps the address its calls go
// through. PatchImport walks the descriptors using At, which turns offsets from the module's base
// into pointers, and leaves each swap to WriteEntry. Passing the returned address back in as the
// replacement undoes the change.
template <typename T>
T* At(HMODULE module, DWORD offset) {
    return reinterpret_cast<T*>(reinterpret_cast<BYTE*>(module) + offset);
}

bool WriteEntry(void** entry, void* value) {
    DWORD old = 0;
    // The page may be read-only once the module is loaded, and a plain store would then fault.
    if (!VirtualProtect(entry, sizeof *entry, PAGE_READWRITE, &old)) return false;
    *entry = value;
    VirtualProtect(entry, sizeof *entry, old, &old);
    return true;
}

}  // namespace

void* PatchImport(HMODULE module, const char* library, const char* function, void* replacement) {
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(module);
    const auto* nt = At<const IMAGE_NT_HEADERS>(module, dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports =
        nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (imports.VirtualAddress == 0) return nullptr;
    void* original = nullptr;
    for (auto* descriptor = At<const IMAGE_IMPORT_DESCRIPTOR>(module, imports.VirtualAddress);
         descriptor->Name != 0; ++descriptor) {
        if (_stricmp(At<const char>(module, descriptor->Name), library) != 0) continue;
        // The loader overwrites the address thunks with addresses, so names must come from this
        // parallel table; both pointers advance together to stay on the same import.
        auto* names = At<const IMAGE_THUNK_DATA>(module, descriptor->OriginalFirstThunk);
        auto* entries = At<void*>(module, descriptor->FirstThunk);
        for (; names->u1.AddressOfData != 0; ++names, ++entries) {
            // An import by ordinal has no name, and its value must not be taken for an offset.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName =
                At<const IMAGE_IMPORT_BY_NAME>(module, static_cast<DWORD>(names->u1.AddressOfData));
            if (std::strcmp(reinterpret_cast<const char*>(byName->Name), function) != 0) continue;
            void* held = *entries;
            if (!WriteEntry(entries, replacement)) return nullptr;
            // The search goes on after a match, so further entries for the same function are
            // replaced as well.
            original = held;
        }
    }
    return original;
}

}  // namespace vextor::component
