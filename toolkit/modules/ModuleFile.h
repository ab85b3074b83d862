#pragma once
// Where the program's run-time modules (the web engine's and the media
// engine's) and its helper programs (the display guardian) are found.
#include <QString>

namespace tk {

// The path of the module file `fileName`: beside the executable, first as it
// was started, then with its links resolved (a link to it elsewhere); the
// installed library folder as seen from there (a package installed under
// another prefix than the one it was built for); then the build folder and
// the installed library folder as recorded at build time, so that a copy of
// the executable placed anywhere on this machine still finds its modules.
// Empty when it is in none of them; `looked` then lists where it looked.
QString FindModuleFile(const QString &fileName, QString *looked = nullptr);

} // namespace tk
