// The root class's operations: no state, nothing to compare, nothing to print.
#include "foundation/object.h"

namespace Nuvo {

Object::Object() = default;

Object::~Object() = default;

std::int32_t Object::CompareTo(const Object*) const { return 0; }

void Object::Dump() {}

// Made from narrow text on purpose: the conversion goes through the ANSI code page.
_bstr_t Object::ToString() { return _bstr_t("Object"); }

}  // namespace Nuvo
