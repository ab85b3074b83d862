#pragma once
// A course folder of small pages and one browser over the real web engine,
// shared by the engine's tests. The pages live in "курс 1/Task" of a temporary
// folder (Cyrillic letters and a space, as course folders have), and the
// program's current directory is "курс 1", as it is for the course book.
#include "toolkit/browser/engine/WebEngineBrowser.h"

#include <QDeadlineTimer>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

constexpr int kTimeout = 15000;
inline constexpr char kStyleSheet[] = "#probe{width:123px}";

// Waits in short steps: QTest::qWaitFor hands its whole remaining time to one
// processEvents call, which the engine's steady stream of events keeps busy.
template <typename Predicate> bool waitFor(Predicate predicate)
{
    QDeadlineTimer deadline(kTimeout);
    while (!predicate()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

class EngineFixture : public QObject {
protected:
    // Writes the course folder (once per test program).
    void createContent();
    // A fresh browser in an 800 x 600 window that is not shown yet; its
    // events are collected in m_events.
    void createBrowser();
    void destroyBrowser();

    // The course folder ("курс 1"), and the course URL of a page of its Task
    // folder: the address the browser shows for it.
    tk::Path courseFolder() const;
    QUrl page(const QString &name) const;
    QString pageText(const QString &expression);
    QUrl blank() const { return QUrl(QStringLiteral("about:blank")); }
    QWebEnginePage *enginePage() const { return m_browser->view()->page(); }
    bool shows(const QUrl &url) const;
    bool showBrowser();
    bool navigateAndWait(const QUrl &url);
    QVariant runJavaScript(const QString &script);

    QTemporaryDir m_dir;
    QString m_root;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<tk::WebEngineBrowser> m_browser;
    QStringList m_events;
};
