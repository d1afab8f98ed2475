// The heap under the test executables' replaced allocation functions on Windows, where no
// sanitizer runs: each block lies between two fences of known bytes, checked when the block is
// released, so a write just outside it ends the test; and the blocks alive are counted, so a
// test can see that work it did left none behind.
#ifndef VEXTOR_TESTS_SUPPORT_CHECKED_HEAP_H
#define VEXTOR_TESTS_SUPPORT_CHECKED_HEAP_H

#include <cstddef>

// A block of `size` bytes, or null when there is no memory for it.
void* CheckedAllocate(std::size_t size);

// Releases a block of CheckedAllocate; null is ignored. A fence that was written over, or a
// block released twice or not from this heap, ends the process with a message.
void CheckedRelease(void* block);

// The size the block was asked for.
std::size_t CheckedBlockSize(const void* block);

// Blocks allocated and not yet released, on all threads.
long LiveCheckedBlocks();

#endif
