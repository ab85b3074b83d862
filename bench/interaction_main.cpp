// In-process timing of the title screen's hover, with the real screens under
// a real X server (run it under a private Xvfb, from the content folder): over
// a hot spot its handler reads and decodes the picture from disk, then the
// hot spot is repainted. The clicks are timed from outside, to the pixels on
// the screen, by bench_click.
#include "Arguments.h"
#include "app/startup/Startup.h"
#include "screens/Unit3.h"
#include "toolkit/Application.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/browser/WebEngineEnvironment.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Options {
    int hovers = 200;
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

bool parse(int argc, char **argv, Options &options)
{
    std::string content;
    if (!bench::Arguments()
             .flag("--verbose", options.verbose)
             .number("--hovers", options.hovers)
             .text("--content", content)
             .parse(argc, argv))
        return false;
    if (!content.empty() && chdir(content.c_str()) != 0) {
        std::perror("chdir");
        return false;
    }
    return options.hovers > 0;
}

} // namespace

int main(int argc, char *argv[])
{
    benchClock().start();
    Options options;
    if (!parse(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: bench_interaction [--content DIR] [--hovers N] [--verbose]\n"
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

    if (errors)
        std::printf("%d error box(es) were raised\n", errors);
    return errors ? 1 : 0;
}
