#pragma once
// Course pages are served to the engine through a URL scheme of our own,
// "course://r<N>/<path below the course folder>", instead of file URLs:
// - every reference inside a page (links, pictures, frames, styles, scripts,
//   embedded objects) is resolved as the course book resolves its own files:
//   backslashes as separators, exact letter case first, else the one entry
//   that matches regardless of case; percent-escapes decoded as UTF-8, or as
//   the Windows Cyrillic code page where they are not valid UTF-8;
// - a page reads regular files of the course folder only: the folder is held
//   by a descriptor, every name is opened beneath it (toolkit/paths/Beneath.h),
//   so neither "..", nor a symbolic link, nor a name matched regardless of
//   case leads out of it; file URLs are refused to every page, and a FIFO or
//   device never blocks;
// - course files are served to course pages and the course book's own
//   navigations only: a web page, or anything of another origin, is refused
//   them, whatever the engine would allow;
// - fetch() of course files works as XMLHttpRequest does (the engine offers
//   fetch() to web schemes only);
// - no redirect is involved, so each navigation stays one navigation.
#include "toolkit/paths/Path.h"

#include <QString>
#include <QUrl>

namespace tk {

constexpr const char *CourseSchemeName = "course";

// Registers the scheme with the engine. Call before the engine's first
// profile or page is created; later calls do nothing.
void RegisterCourseScheme();
// Installs the scheme's handler, the file URL blocker and the fetch() of
// course files on the default profile (once), and fixes the course folder
// if it is not fixed yet.
void InstallCourseScheme();

// Takes the current directory as the course folder whose files pages read,
// in place of the one before; its pages get a host of their own. The first
// browser does it, at start: from then on it is that folder, whatever
// happens to its name; should it vanish, its pages are missing.
void FixCourseFolder();

// The course URL of the page path `folder` + `pageLiteral`: below the
// course folder's host when `folder` is the course folder (the same folder,
// whatever its name now), the literal's names as written, to be mapped when
// the page is served; any other page path names nothing and is shown as
// missing.
QUrl CourseUrl(const Path &folder, const QString &pageLiteral);

} // namespace tk
