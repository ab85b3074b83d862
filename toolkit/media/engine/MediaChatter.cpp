#include "toolkit/media/engine/MediaChatter.h"

#include <QLoggingCategory>
#include <cstdio>
#include <cstring>
#include <glib.h>

namespace tk {
namespace {

// Off unless asked for (QT_LOGGING_RULES="coursebook.media.engine.debug=true").
Q_LOGGING_CATEGORY(lcEngine, "coursebook.media.engine", QtFatalMsg)

QLoggingCategory::CategoryFilter previousFilter = nullptr;
QtMessageHandler guardedHandler = nullptr;

bool isMediaCategory(const char *name)
{
    return std::strncmp(name, "qt.multimedia", 13) == 0;
}

void filterCategories(QLoggingCategory *category)
{
    if (previousFilter)
        previousFilter(category);
    if (isMediaCategory(category->categoryName())) {
        category->setEnabled(QtDebugMsg, false);
        category->setEnabled(QtInfoMsg, false);
        category->setEnabled(QtWarningMsg, false);
    }
}

void dropUncategorised(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const bool uncategorised = !context.category || std::strcmp(context.category, "default") == 0;
    if (uncategorised && type != QtFatalMsg)
        return;
    if (guardedHandler)
        guardedHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

// GStreamer reports broken input as CRITICAL assertions of GLib's log.
void forwardGLibMessage(const gchar *domain, GLogLevelFlags, const gchar *message, gpointer)
{
    qCDebug(lcEngine, "%s: %s", domain ? domain : "", message ? message : "");
}

} // namespace

void SilenceMediaCategories()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    previousFilter = QLoggingCategory::installFilter(filterCategories);
    // The GLib log is the backend's only way out to standard error; once the
    // backend is in the process, it goes to a category of our own instead.
    g_log_set_default_handler(forwardGLibMessage, nullptr);
}

MediaChatterGuard::MediaChatterGuard()
{
    m_previous = qInstallMessageHandler(dropUncategorised);
    guardedHandler = m_previous;
}

MediaChatterGuard::~MediaChatterGuard()
{
    qInstallMessageHandler(m_previous);
}

} // namespace tk
