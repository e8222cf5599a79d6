#include "cli/allocator_tuning.h"

#include <malloc.h>

void PPTuneAllocatorForShortRuns() {
  // Heaps grow 16 MiB beyond what is asked, so that threads growing their
  // heaps a page at a time do not queue on the address space's lock; the
  // free room at a heap's top is given back only beyond 256 MiB. Blocks the
  // size of a document still come from and go back to the system whole.
  mallopt(M_TOP_PAD, 16 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
}
