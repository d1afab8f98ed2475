// Readies the C++ run-time's exception machinery while memory is at hand, so that an
// exception thrown when it has run out works as any other.
#ifndef VEXTOR_COMPONENT_EXCEPTION_WARM_UP_H
#define VEXTOR_COMPONENT_EXCEPTION_WARM_UP_H

namespace vextor::component {

// Does its work once per process; every later call returns at once.
void WarmUpExceptions();

}  // namespace vextor::component

#endif
