#include "toolkit/runtimedir/RuntimeDir.h"

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tk {

namespace {

std::string g_private; // the folder made here

// A folder only this user can enter, as a runtime folder must be.
bool privateFolderOfMine(const std::string &path)
{
    struct stat info = {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid()
        && (info.st_mode & 07777) == 0700;
}

int removeEntry(const char *path, const struct stat *, int, struct FTW *)
{
    ::remove(path);
    return 0;
}

} // namespace

void PrepareRuntimeDir()
{
    const char *set = std::getenv("XDG_RUNTIME_DIR");
    if ((set && *set) || !g_private.empty())
        return;
    const std::string system = "/run/user/" + std::to_string(::geteuid());
    if (privateFolderOfMine(system)) {
        ::setenv("XDG_RUNTIME_DIR", system.c_str(), 1);
        return;
    }
    const char *temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary && *temporary ? temporary : "/tmp") + "/coursebook-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        return; // Qt then says so and falls back as before
    g_private = pattern;
    ::setenv("XDG_RUNTIME_DIR", pattern.c_str(), 1);
    std::atexit(RemoveRuntimeDir);
}

std::string PrivateRuntimeDir()
{
    return g_private;
}

void RemoveRuntimeDir()
{
    if (g_private.empty())
        return;
    RemoveFolderTree(g_private.c_str());
    g_private.clear();
}

void RemoveFolderTree(const char *folder)
{
    // Deepest first; links are removed, never followed.
    ::nftw(folder, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace tk
