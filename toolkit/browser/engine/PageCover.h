#pragma once
// What lies over a browser's view until its page is on the screen: the
// container's colour, not the engine's white. A page is uncovered once it has
// painted and the view's own widget has drawn it (ViewDrawing.h), or
// AtMostMs after it was asked for, when it is still loading (a slow or huge
// page shows what it has by then). A blank page stays covered. A renderer
// that ended by itself is told on the cover, until the next page is asked
// for.
#include <QWidget>

class QLabel;
class QTimer;
class QUrl;
class QWebEngineView;

namespace tk {

class ViewDrawing;

class PageCover : public QWidget {
public:
    // The longest the cover hides a page that is still loading.
    static constexpr int AtMostMs = 1000;
    // Shown where the page was when its renderer ended by itself (out of
    // memory, a crash, killed from outside), until the next navigation.
    static constexpr const char *RendererEndedText =
        "Страница прервана: ей не хватило памяти или произошёл сбой.\nОткройте её снова или выберите другую.";

    // Covers `view`, made as a child of `host`, which keeps it over the
    // view's whole area.
    PageCover(QWebEngineView *view, QWidget *host);

    void cover() { setCovered(true); }
    // A page is asked for: a message goes, and a page (not a blank one) has
    // AtMostMs from now.
    void pageAsked(const QUrl &target);
    // The view's page has loaded: it is uncovered once painted.
    void pageLoaded();
    // The host was shown: a page that loaded meanwhile is uncovered once
    // painted, one still loading has AtMostMs from now.
    void hostShown();
    void rendererEnded();

private:
    void setCovered(bool covered);
    void uncoverOncePainted(int tries);
    void uncoverOnceDrawn(int check, bool first);
    void deadlinePassed();

    QWebEngineView *m_view;
    QLabel *m_message;
    QTimer *m_deadline;
    ViewDrawing *m_drawing; // what the view's own widget shows
    int m_paintCheck = 0;   // counts uncoverings; a newer one voids the older
    bool m_uncoverWhenShown = false;
};

} // namespace tk
