#pragma once
// Memory of a process and all its descendants, read from /proc.
#include <sys/types.h>
#include <vector>

namespace bench {

struct TreeMemory {
    long pssKiB = 0;
    long rssKiB = 0;
    int processes = 0;
};

// `root` and every process below it (found through the parent ids of
// /proc/*/stat), root first.
std::vector<pid_t> ProcessTree(pid_t root);

// Sum of Pss and Rss of /proc/<pid>/smaps_rollup over the tree of `root`.
// Processes that end while being read are left out.
TreeMemory MeasureTree(pid_t root);

} // namespace bench
