// In-process timings of the title screen, with the real screens under a real
// X server (run it under a private Xvfb, from the content folder):
// - one hover over a hot spot: its handler reads and decodes the picture from
//   disk, then the hot spot is repainted;
// - a click on a hot spot until its page is painted in the page window, first
//   with the web engine cold (or warmed up as the program does), then warm.
#include "app/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "toolkit/Application.h"
#include "toolkit/browser/DeferredWebBrowser.h"
#include "toolkit/browser/WebEngineEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
    int hovers = 200;
    int clicks = 12;
    int warmUpMs = -1; // below 0: the engine stays cold until the first click
    int pageTimeoutMs = 60000;
    bool verbose = false;
};

QElapsedTimer &benchClock()
{
    static QElapsedTimer timer;
    return timer;
}

double nowMs()
{
    return benchClock().nsecsElapsed() / 1e6;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const double rank = p * (values.size() - 1);
    const size_t low = static_cast<size_t>(rank);
    const size_t high = std::min(low + 1, values.size() - 1);
    return values[low] + (values[high] - values[low]) * (rank - low);
}

// Runs the event loop until `done` or `timeoutMs`; true when done.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    const double deadline = nowMs() + timeoutMs;
    while (!done()) {
        if (nowMs() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Notes the time of each paint of the widget that shows the page.
class PaintClock : public QObject {
public:
    double lastPaint = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint || event->type() == QEvent::UpdateRequest)
            lastPaint = nowMs();
        return false;
    }
};

struct PageTiming {
    bool ok = false;
    double handlerMs = 0;      // the click handler returned
    double loadFinishedMs = 0; // the view reported the page loaded
    double paintedMs = 0;      // the next frame of the page was painted
    bool grabbed = false;      // no frame came by itself; the view was grabbed
};

QWebEngineView *pageView()
{
    return frmBrowser->WebBrowser1->widget()->findChild<QWebEngineView *>();
}

QWebEngineView *glossaryView()
{
    return Form2->WebBrowser1->widget()->findChild<QWebEngineView *>();
}

PageTiming openPage(const std::function<void()> &click, const QString &pageName, const Options &options,
                    QWebEngineView *(*viewOf)() = pageView)
{
    PageTiming timing;
    const double start = nowMs();
    tk::RunHandler(click);
    timing.handlerMs = nowMs() - start;
    QWebEngineView *view = viewOf();
    if (!view) {
        std::fprintf(stderr, "the page window has no view after the click\n");
        return timing;
    }
    double loaded = -1;
    auto connection = QObject::connect(view, &QWebEngineView::loadFinished, view, [&](bool ok) {
        if (ok && view->url().fileName().compare(pageName, Qt::CaseInsensitive) == 0)
            loaded = nowMs();
    });
    PaintClock paints;
    QWidget *surface = nullptr;
    const bool finished = waitFor(
        [&] {
            if (!surface && view->focusProxy()) {
                surface = view->focusProxy();
                surface->installEventFilter(&paints);
            }
            return loaded >= 0;
        },
        options.pageTimeoutMs);
    QObject::disconnect(connection);
    if (!finished) {
        std::fprintf(stderr, "%s: not loaded within %d ms\n", qPrintable(pageName), options.pageTimeoutMs);
        return timing;
    }
    timing.loadFinishedMs = loaded - start;
    if (!surface && view->focusProxy()) {
        surface = view->focusProxy();
        surface->installEventFilter(&paints);
    }
    if (surface && waitFor([&] { return paints.lastPaint > loaded; }, 1000)) {
        timing.paintedMs = paints.lastPaint - start;
    } else {
        (surface ? surface : static_cast<QWidget *>(view))->grab();
        timing.paintedMs = nowMs() - start;
        timing.grabbed = true;
    }
    if (surface)
        surface->removeEventFilter(&paints);
    timing.ok = true;
    return timing;
}

// "МОДУЛЬ": the page window sends its browser to a blank page and closes.
void closePage()
{
    QWebEngineView *view = pageView();
    bool blank = false;
    auto connection = QObject::connect(view, &QWebEngineView::loadFinished, view, [&](bool) {
        if (view->url().scheme() == QLatin1String("about") || view->url().isEmpty())
            blank = true;
    });
    tk::RunHandler([] { frmBrowser->SpeedButton2Click(); });
    waitFor([&] { return blank; }, 3000);
    QObject::disconnect(connection);
    waitFor([] { return false; }, 100);
}

bool parse(int argc, char **argv, Options &options)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--verbose")
            options.verbose = true;
        else if (arg == "--hovers" && hasValue)
            options.hovers = std::atoi(argv[++i]);
        else if (arg == "--clicks" && hasValue)
            options.clicks = std::atoi(argv[++i]);
        else if (arg == "--warm-up-ms" && hasValue)
            options.warmUpMs = std::atoi(argv[++i]);
        else if (arg == "--page-timeout-ms" && hasValue)
            options.pageTimeoutMs = std::atoi(argv[++i]);
        else if (arg == "--content" && hasValue) {
            if (chdir(argv[++i]) != 0) {
                std::perror("chdir");
                return false;
            }
        } else
            return false;
    }
    return options.hovers > 0 && options.clicks > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    benchClock().start();
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: bench_interaction [--content DIR] [--hovers N] [--clicks N] [--warm-up-ms MS]\n"
                     "                         [--page-timeout-ms MS] [--verbose]\n"
                     "Run it under a private Xvfb; the content folder is the current directory unless given.\n");
        return 2;
    }

    // The start-up of app/main.cpp, step by step.
    tk::PrepareWebEngineEnvironment();
    QApplication qtApp(argc, argv);
    const double appMs = nowMs();
    PrepareToolkit();
    tk::TApplication application;
    application.Initialize();
    int errors = 0;
    application.MessageBoxHook = [&errors](const QString &, const QString &text) {
        ++errors;
        std::fprintf(stderr, "error box: %s\n", qPrintable(text));
    };
    const double toolkitMs = nowMs();
    // This program lives in bench/, not beside the module.
    tk::SetWebEngineModuleLoader([] { return tk::LoadWebEngineModule(QStringLiteral(COURSEBOOK_WEBENGINE_MODULE)); });
    CreateScreens(application);
    const double screensMs = nowMs();
    Form3->Show();
    if (!QTest::qWaitForWindowExposed(Form3)) {
        std::fprintf(stderr, "the title screen was not exposed\n");
        return 1;
    }
    const double shownMs = nowMs();
    waitFor([] { return false; }, 300);
    if (options.verbose)
        std::printf("in-process start-up: QApplication %.1f ms, toolkit %.1f ms, six screens %.1f ms, "
                    "title screen exposed %.1f ms (from main)\n",
                    appMs, toolkitMs - appMs, screensMs - toolkitMs, shownMs);

    // Hover over hot spot 2, then over the background to empty it again.
    std::vector<double> hover, load, paint;
    for (int i = 0; i < options.hovers; ++i) {
        const double t0 = nowMs();
        tk::RunHandler([] { Form3->QalixImage2MouseMove(); });
        const double t1 = nowMs();
        Form3->QalixImage2->repaint();
        const double t2 = nowMs();
        hover.push_back(t2 - t0);
        load.push_back(t1 - t0);
        paint.push_back(t2 - t1);
        tk::RunHandler([] { Form3->Image1MouseMove(); });
        Form3->QalixImage2->repaint();
        QCoreApplication::processEvents();
    }
    std::printf("hover over a hot spot (N=%d)        median %7.3f ms   p90 %7.3f ms"
                "   (handler %.3f ms, repaint %.3f ms, medians)\n",
                options.hovers, percentile(hover, 0.5), percentile(hover, 0.9), percentile(load, 0.5),
                percentile(paint, 0.5));

    if (options.warmUpMs >= 0) {
        // As the program does in idle time after its first paint.
        frmBrowser->WebBrowser1->warmUp();
        waitFor([] { return false; }, options.warmUpMs);
    }

    const struct {
        std::function<void()> click;
        QString page;
    } hotSpots[] = {
        {[] { Form3->QalixImage1Click(); }, QStringLiteral("O_kUR.htm")},
        {[] { Form3->QalixImage2Click(); }, QStringLiteral("seli.htm")},
        {[] { Form3->QalixImage3Click(); }, QStringLiteral("naviki.htm")},
        {[] { Form3->QalixImage4Click(); }, QStringLiteral("Literatura.htm")},
    };
    std::vector<PageTiming> pages;
    for (int i = 0; i < options.clicks; ++i) {
        const auto &hotSpot = hotSpots[i % 4];
        const PageTiming timing = openPage(hotSpot.click, hotSpot.page, options);
        if (!timing.ok)
            return 1;
        if (options.verbose)
            std::printf("click %2d %-15s handler %8.1f ms, loadFinished %8.1f ms, painted %8.1f ms%s\n", i + 1,
                        qPrintable(hotSpot.page), timing.handlerMs, timing.loadFinishedMs, timing.paintedMs,
                        timing.grabbed ? " (grabbed)" : "");
        pages.push_back(timing);
        closePage();
    }
    std::vector<double> later;
    for (size_t i = 1; i < pages.size(); ++i)
        later.push_back(pages[i].paintedMs);
    const char *state = options.warmUpMs >= 0 ? "after warm-up" : "engine cold";
    std::printf("click to page painted, first (%s)   %8.1f ms   (handler %.1f ms, loadFinished %.1f ms)\n", state,
                pages[0].paintedMs, pages[0].handlerMs, pages[0].loadFinishedMs);
    if (!later.empty())
        std::printf("click to page painted, later (N=%zu)   median %7.1f ms   p90 %7.1f ms\n", later.size(),
                    percentile(later, 0.5), percentile(later, 0.9));

    // The glossary makes its browser when first shown: that first opening.
    tk::RunHandler([] { Form3->Image3Click(); });
    const PageTiming glossary =
        openPage([] { Form1->SpeedButton3Click(); }, QStringLiteral("1.htm"), options, glossaryView);
    if (!glossary.ok)
        return 1;
    std::printf("glossary first opened, page painted    %8.1f ms   (handler %.1f ms, loadFinished %.1f ms)\n",
                glossary.paintedMs, glossary.handlerMs, glossary.loadFinishedMs);
    if (errors)
        std::printf("%d error box(es) were raised\n", errors);
    return errors ? 1 : 0;
}
