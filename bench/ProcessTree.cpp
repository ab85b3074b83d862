/*
 * Finds the processes descended from one pid by reading /proc, and sums their memory. ProcessTree
 * maps every process to its parent from each /proc/<pid>/stat, then walks that map breadth first
 * from the root. MeasureTree reads smaps_rollup for each pid that walk returns.
 */
#include "ProcessTree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <map>
#include <string>

namespace bench {

namespace {

// The parent id from /proc/<pid>/stat; the command name may hold spaces and
// parentheses, so the fields are read after its last ')'.
bool readParent(pid_t pid, pid_t &parent)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line))
        return false;
    const auto close = line.rfind(')');
    if (close == std::string::npos)
        return false;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(line.c_str() + close + 1, " %c %d", &state, &ppid) != 2)
        return false;
    parent = ppid;
    return true;
}

} // namespace

std::vector<pid_t> ProcessTree(pid_t root)
{
    std::multimap<pid_t, pid_t> children;
    if (DIR *proc = opendir("/proc")) {
        while (dirent *entry = readdir(proc)) {
            char *end = nullptr;
            const long pid = std::strtol(entry->d_name, &end, 10);
            // Skips entries that are not numbers, such as self; a process that is gone before its
            // stat is read is left out.
            if (*end != '\0' || pid <= 0)
                continue;
            pid_t parent = 0;
            if (readParent(static_cast<pid_t>(pid), parent))
                children.emplace(parent, static_cast<pid_t>(pid));
        }
        closedir(proc);
    }
    // The root is listed even if it no longer exists; each pid found is appended, and its own
    // children are looked up in turn.
    std::vector<pid_t> tree{root};
    for (size_t i = 0; i < tree.size(); ++i) {
        const auto range = children.equal_range(tree[i]);
        for (auto it = range.first; it != range.second; ++it)
            tree.push_back(it->second);
    }
    return tree;
}

TreeMemory MeasureTree(pid_t root)
{
    TreeMemory total;
    for (pid_t pid : ProcessTree(root)) {
        std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
        long value = 0;
        bool seen = false;
        std::string line;
        while (std::getline(rollup, line)) {
            char name[64] = {};
            if (std::sscanf(line.c_str(), "%63[^:]: %ld", name, &value) != 2)
                continue;
            if (std::strcmp(name, "Rss") == 0) {
                // Rss is summed per process, so pages shared between processes count once for each
                // process.
                total.rssKiB += value;
                seen = true;
            } else if (std::strcmp(name, "Anonymous") == 0) {
                total.anonKiB += value;
            }
        }
        // Only processes whose Rss line was read are counted, so one that ended or whose rollup
        // could not be opened adds nothing.
        if (seen)
            ++total.processes;
    }
    return total;
}

} // namespace bench
