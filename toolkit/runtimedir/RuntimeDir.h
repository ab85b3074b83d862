#pragma once
// The process's runtime folder (XDG_RUNTIME_DIR): where Qt looks for signs of
// an application sandbox and the sound system looks for its server. A desktop
// session sets it. Started without one (from `su`, a service or a container),
// Qt would warn and make a folder of its own in the temporary folder, and the
// sound system would fall back to the home folder, with errors where that
// cannot be written.
#include <string>

namespace tk {

// Call early in main(), before the Qt application is made. Where
// XDG_RUNTIME_DIR is not set, sets it to the user's runtime folder that the
// system keeps (/run/user/UID, private to the user), or else to a private
// folder made for this run in the temporary folder. Such a folder is removed
// at exit, by RemoveRuntimeDir, or by whoever PrivateRuntimeDir() is handed
// to should the process end otherwise.
void PrepareRuntimeDir();
// The folder PrepareRuntimeDir made; empty when it made none.
std::string PrivateRuntimeDir();
// Removes that folder with everything in it.
void RemoveRuntimeDir();
// Removes `folder` with everything in it, following no links: for the
// process that cleans up after this one.
void RemoveFolderTree(const char *folder);

} // namespace tk
