#pragma once
// Memory of a process and all its descendants, read from /proc.
#include <sys/types.h>
#include <vector>

namespace bench {

struct TreeMemory {
    long rssKiB = 0;
    long anonKiB = 0; // private memory of the processes themselves (heaps, stacks)
    int processes = 0;
};

// `root` and every process below it (found through the parent ids of
// /proc/*/stat), root first.
std::vector<pid_t> ProcessTree(pid_t root);

// Sum of Rss and Anonymous of /proc/<pid>/smaps_rollup over the tree of `root`.
// Processes that end while being read are left out.
TreeMemory MeasureTree(pid_t root);

} // namespace bench
