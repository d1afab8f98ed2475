// Runs a call on a thread of its own and waits a bounded time for it: a call that never returns
// fails the test run at once, in place of hanging it.
#ifndef VEXTOR_TESTS_SUPPORT_WATCHDOG_H
#define VEXTOR_TESTS_SUPPORT_WATCHDOG_H

#include <functional>

// Ends the process with exit code 3 and a message naming `what` when `call` has not returned
// after `seconds`: a thread stuck in a read cannot be taken back, so nothing else is safe.
void CallWithin(unsigned seconds, const char* what, const std::function<void()>& call);

#endif
