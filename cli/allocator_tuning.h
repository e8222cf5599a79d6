// How the program's allocator keeps memory: memory touched for the first
// time is what a short run spends much of its time on, so freed memory stays
// with the process for reuse and heaps grow in large steps.
#pragma once

void PPTuneAllocatorForShortRuns();
