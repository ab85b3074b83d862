// The reference for the course book's memory: a minimal Qt WebEngine program
// with one view per page given on the command line, each showing its page.
#include <QApplication>
#include <QDir>
#include <QUrl>
#include <QWebEngineView>
#include <memory>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    std::vector<std::unique_ptr<QWebEngineView>> views;
    for (const QString &page : app.arguments().mid(1)) {
        auto view = std::make_unique<QWebEngineView>();
        view->resize(800, 600);
        view->load(QUrl::fromUserInput(page, QDir::currentPath()));
        view->show();
        views.push_back(std::move(view));
    }
    return app.exec();
}
