// Keeping within a limit of the process's address space (RLIMIT_AS, as
// `ulimit -v` sets it).
#pragma once

#include <cstddef>

// The address space kept free for the libraries, which cannot all meet a
// failed allocation: what starting them takes, and their work beside ours.
constexpr std::size_t kPPLibraryRoom = std::size_t{32} << 20;

// The limit in bytes, 0 when there is none.
std::size_t PPAddressSpaceLimit();

// Under a limit, fits the process to it before its threads start: the
// allocator keeps to as many heaps as an eighth of the limit holds (a
// thread's heap reserves 64 MiB), and threads get stacks of 2 MiB unless
// they ask for others. Does nothing without a limit, and only once; called
// first in main, and when the workers start.
void PPFitToAddressSpace();

// Throws std::bad_alloc unless `bytes` more would leave kPPLibraryRoom of
// the limit free: asked before a document's large blocks are taken, and
// with 0 at the start, where too little room is reported as out of memory
// rather than met in a library.
void PPCheckAddressSpaceFor(std::size_t bytes);
