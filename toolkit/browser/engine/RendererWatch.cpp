/*
 * Watches the page being left with a trivial script: each leaving() bumps m_leaving, which voids
 * older checks, and check() waits AnswerMs for the answer. An answer without arrival checks again,
 * for at most kChecks periods (5 × 2000 ms). No answer marks the renderer hung and kills it, and
 * the resulting renderProcessTerminated makes ended() redo the navigation instead of reporting it.
 */
#include "toolkit/browser/engine/RendererWatch.h"

#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <csignal>
#include <memory>

namespace tk {

namespace {

// Periods of AnswerMs a navigation away from a page is watched.
constexpr int kChecks = 5;

} // namespace

RendererWatch::RendererWatch(QWebEnginePage *page, std::function<void()> endedByItself, Again again)
    : QObject(page), m_page(page), m_endedByItself(std::move(endedByItself)), m_again(std::move(again))
{
    connect(page, &QWebEnginePage::renderProcessTerminated, this, [this] { ended(); });
}

void RendererWatch::leaving(const QUrl &target, bool back)
{
    m_target = target;
    m_back = back;
    check(++m_leaving, kChecks);
}

void RendererWatch::check(int leaving, int checksLeft)
{
    const qint64 pid = m_page->renderProcessPid();
    // A pid of zero or less means no renderer process to watch.
    if (leaving != m_leaving || checksLeft <= 0 || pid <= 0)
        return;
    // Shared so the script's callback and the timer both hold the flag, whichever runs last.
    auto answered = std::make_shared<bool>(false);
    m_page->runJavaScript(QStringLiteral("0"), QWebEngineScript::ApplicationWorld,
                          [answered](const QVariant &) { *answered = true; });
    QTimer::singleShot(AnswerMs, this, [this, answered, pid, leaving, checksLeft] {
        // Another pid means the renderer was replaced meanwhile, so this check is void.
        if (leaving != m_leaving || m_page->renderProcessPid() != pid)
            return;
        if (*answered) {
            const bool arrived = m_page->url() == m_target && !m_page->isLoading();
            if (!arrived)
                check(leaving, checksLeft - 1);
            return;
        }
        m_endedHung = true;
        ::kill(pid_t(pid), SIGKILL);
    });
}

void RendererWatch::ended()
{
    if (!m_endedHung) {
        m_endedByItself();
        return;
    }
    // Cleared first so that the next ending counts as by itself unless a check ends it.
    m_endedHung = false;
    m_again(m_target, m_back);
}

} // namespace tk
