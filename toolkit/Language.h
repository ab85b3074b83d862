#pragma once
// Qt's own words in the course's language. The course book speaks Russian
// whatever the desktop's language, so the texts Qt makes itself (the print
// dialog, an edit field's menu, a page's menu) are Russian as well. Where
// Qt's translations are not installed, they stay English.
namespace tk {

// Installs Qt's Russian translations into the application; returns whether
// they were found.
bool InstallQtTranslations();

} // namespace tk
