// The root of the Nuvo class library: a virtual destructor and three operations that every
// class of the library inherits in the same slots.
#ifndef VEXTOR_FOUNDATION_OBJECT_H
#define VEXTOR_FOUNDATION_OBJECT_H

#include <cstdint>

// comutil.h needs the Windows declarations first.
// clang-format off
#include "foundation/win32.h"
#include <comutil.h>
// clang-format on

namespace Nuvo {

class Object {
public:
    Object();
    virtual ~Object();

    virtual std::int32_t CompareTo(const Object* other) const;
    virtual void Dump();
    // The automation string "Object", for every class of the library.
    virtual _bstr_t ToString();
};

}  // namespace Nuvo

#endif
