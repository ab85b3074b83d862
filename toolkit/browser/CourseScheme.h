#pragma once
// Course pages are served to the engine through a URL scheme of our own,
// "course://r<N>/<path below the course folder>", instead of file URLs:
// - every reference inside a page (links, pictures, frames, styles, scripts,
//   embedded objects) is resolved as the course book resolves its own files:
//   backslashes as separators, exact letter case first, else the one entry
//   that matches regardless of case; percent-escapes decoded as UTF-8, or as
//   the Windows Cyrillic code page where they are not valid UTF-8;
// - a page reads files under its course folder only: the path cannot climb
//   above it, file URLs are refused to every page, and only regular files
//   (after following links) are read, so a FIFO or device never blocks;
// - no redirect is involved, so each navigation stays one navigation.
// The host names an entry of a process-wide table of course folders, so
// pages of two folders never share an origin.
#include <QString>
#include <QUrl>

namespace tk {

constexpr const char *CourseSchemeName = "course";

// Registers the scheme with the engine. Call before the engine's first
// profile or page is created; later calls do nothing.
void RegisterCourseScheme();
// Installs the scheme's handler and the file URL blocker on the default
// profile (once).
void InstallCourseScheme();

// The address under which the engine is given `url`: a local file URL
// becomes a course URL whose folder is the current directory when the file
// lies under it, else the file's own folder. Other addresses are returned
// unchanged.
QUrl CourseUrl(const QUrl &url);

// The local path a course URL names, resolved as described above; empty when
// the URL is not a course URL, names an unknown folder or climbs above it.
QString CourseFilePath(const QUrl &url);

} // namespace tk
