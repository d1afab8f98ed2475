// The process-wide list of never-started threads that are being ended.
#include "foundation/abandoned_threads.h"

namespace Nuvo {

AbandonedThreads& AbandonedThreads::Instance() {
    static AbandonedThreads list;
    return list;
}

void AbandonedThreads::Add(Entry& entry) {
    CriticalSectionLock guard(lock_);
    entry.next = first_;
    first_ = &entry;
}

bool AbandonedThreads::Remove(DWORD threadId) {
    CriticalSectionLock guard(lock_);
    for (Entry** link = &first_; *link != nullptr; link = &(*link)->next) {
        if ((*link)->threadId == threadId) {
            *link = (*link)->next;
            return true;
        }
    }
    return false;
}

}  // namespace Nuvo
