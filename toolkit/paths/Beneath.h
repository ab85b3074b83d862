#pragma once
// Opening a path below a folder held by a descriptor without ever leaving it.
//
// A course comes from an archive or a disc and may hold symbolic links; a
// link may lead anywhere (a student's keys, "/"). So a check of the name
// before the open is worthless: what counts is where the open lands once
// every link is followed. Here each open is resolved beneath the folder's
// descriptor: a link that stays inside the folder is followed (a relative one
// from where it stands; an absolute one when it names a place below the
// folder's real path, as a course made with absolute links inside itself
// has), while a link out of it and a ".." above the folder make the open fail
// with EXDEV. The folder is the same folder for good, whatever later happens
// to its name; once deleted, nothing below it opens.
#include "toolkit/paths/Path.h"

namespace tk {

// How opens below a folder are resolved. Both refuse the same paths.
enum class BeneathResolver {
    Kernel,  // openat2 with RESOLVE_BENEATH (Linux 5.6 and later), then the walk where it refuses
    OwnWalk, // one name at a time without following links, each link followed here
};

// Opens `path`, relative to the folder `folderFd` (empty: the folder
// itself), with open(2) `flags`. Returns the descriptor, or -1 with errno
// set; EXDEV when the path leads out of the folder. The kernel's resolver
// refuses every absolute link, so a path it refuses is walked as well. Where
// the kernel lacks openat2 the own walk is used from then on (where a
// sandbox refuses openat2, for that open).
int OpenBeneath(int folderFd, const Path &path, int flags);

// Chooses the resolver (the kernel's at first); tests run the same cases
// through both.
void SetBeneathResolver(BeneathResolver resolver);

} // namespace tk
