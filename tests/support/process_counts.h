// How many threads and kernel handles the current process has, counted from the system's
// own tables.
#ifndef VEXTOR_TESTS_FOUNDATION_PROCESS_COUNTS_H
#define VEXTOR_TESTS_FOUNDATION_PROCESS_COUNTS_H

// Threads of this process in a Toolhelp snapshot.
int CountProcessThreads();
// Handle values of this process that the system accepts. (Wine 8 answers 0 from
// GetProcessHandleCount, so the handles are counted one by one.)
int CountProcessHandles();

#endif
