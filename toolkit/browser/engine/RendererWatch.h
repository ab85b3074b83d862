#pragma once
// Watches the renderer of the page the browser leaves. While the browser
// leaves a page, its renderer must answer a trivial script within
// AnswerMs, again each period until the navigation is done (a page may start
// its endless script just after an answer). A renderer caught in an endless
// script never answers and would keep every later page of its process from
// showing: it is ended, and the navigation is made again in a new one. A
// renderer that ends by itself (out of memory, a crash, killed from outside)
// is reported.
#include <QObject>
#include <QUrl>
#include <functional>

class QWebEnginePage;

namespace tk {

class RendererWatch : public QObject {
public:
    // How long a page's renderer may take to answer once the browser leaves
    // the page before it is taken for hung and ended.
    static constexpr int AnswerMs = 2000;

    using Again = std::function<void(const QUrl &target, bool back)>;
    // Watches the renderers of `page`, and goes with it. `endedByItself`
    // runs when a renderer ends that the watch did not end; `again` when one
    // that it ended is gone, with the navigation to make again.
    RendererWatch(QWebEnginePage *page, std::function<void()> endedByItself, Again again);

    // The browser leaves the shown page for `target` (going back or not).
    void leaving(const QUrl &target, bool back);

private:
    void check(int leaving, int checksLeft);
    void ended();

    QWebEnginePage *m_page;
    std::function<void()> m_endedByItself;
    Again m_again;
    // The last own navigation, made again if its page's renderer had to be
    // ended.
    QUrl m_target;
    bool m_back = false;
    int m_leaving = 0; // the navigation whose renderer is watched
    bool m_endedHung = false;
};

} // namespace tk
