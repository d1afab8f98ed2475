// Rethrows the exception being handled to tell its kind.
#include "component/caught_exception.h"

#include <new>

#include "foundation/exception.h"

namespace vextor::component {

HRESULT HresultOfCaughtException() noexcept {
    try {
        throw;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (const Nuvo::OutOfMemoryException&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_UNEXPECTED;
    }
}

}  // namespace vextor::component
