// The threads whose objects were destroyed before they were started. Such a thread is resumed
// only so that it can end: its start routine finds its own id here and returns at once,
// without touching the object that no longer exists.
#ifndef VEXTOR_FOUNDATION_ABANDONED_THREADS_H
#define VEXTOR_FOUNDATION_ABANDONED_THREADS_H

#include "foundation/critical_section.h"

namespace Nuvo {

class AbandonedThreads {
public:
    // An entry lives on the stack of the destructor that ends its thread, which waits for the
    // thread and removes the entry before it returns, so that the list never allocates.
    struct Entry {
        DWORD threadId;
        Entry* next;
    };

    // The one list of the process, made at its first use.
    static AbandonedThreads& Instance();

    void Add(Entry& entry);
    // Takes out the entry of `threadId`; false when there is none.
    bool Remove(DWORD threadId);

private:
    AbandonedThreads() = default;

    CriticalSection lock_;
    Entry* first_ = nullptr;
};

}  // namespace Nuvo

#endif
