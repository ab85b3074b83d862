// The course assignments: a numbered list of practical tasks.
#include "Centre.h"
#include "Platform.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Each entry becomes a bold numbered heading with its description wrapped beneath it.
struct Assignment {
    QString title;
    QString description;
};

// The array order gives the numbering, and the loop walks the whole array, so an entry added here
// shows with no other change.
const Assignment kAssignments[] = {
    {QStringLiteral("Туристские регионы мира"),
     QStringLiteral("Отметьте на контурной карте шесть макрорегионов туризма и назовите по две "
                    "страны-лидера в каждом.")},
    {QStringLiteral("Рекреационные ресурсы"),
     QStringLiteral("Составьте таблицу природных и культурно-исторических ресурсов своего края.")},
    {QStringLiteral("Маршрут выходного дня"),
     QStringLiteral("Разработайте двухдневный маршрут по родному городу: объекты показа, "
                    "транспорт, ночлег, питание.")},
    {QStringLiteral("Объекты Всемирного наследия"),
     QStringLiteral("Выберите три объекта списка ЮНЕСКО в разных частях света и опишите их "
                    "туристскую привлекательность.")},
    {QStringLiteral("Виды туризма"),
     QStringLiteral("Приведите по одному примеру курорта или центра для лечебного, делового, "
                    "паломнического и горнолыжного туризма.")},
    {QStringLiteral("Сезонность"),
     QStringLiteral("Объясните, почему поток туристов на Черноморском побережье меняется по "
                    "месяцам, и предложите, как продлить сезон.")},
};

class AssignmentsWindow : public QWidget {
public:
    AssignmentsWindow()
    {
        setWindowTitle(QStringLiteral("Практические задания"));

        auto *list = new QWidget;
        auto *listLayout = new QVBoxLayout(list);
        int number = 1;
        for (const Assignment &assignment : kAssignments) {
            // The heading is rich text for the bold, so the title is HTML-escaped and characters
            // such as < or & show as written.
            auto *title =
                new QLabel(QStringLiteral("<b>Задание %1. %2</b>").arg(number++).arg(assignment.title.toHtmlEscaped()));
            auto *description = new QLabel(assignment.description);
            description->setWordWrap(true);
            listLayout->addWidget(title);
            listLayout->addWidget(description);
            // The 8-pixel gap sets one task apart from the next.
            listLayout->addSpacing(8);
        }
        // The final stretch keeps the tasks at the top when the list is shorter than the scroll
        // area.
        listLayout->addStretch(1);

        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setWidget(list);

        auto *close = new QPushButton(QStringLiteral("Закрыть"));
        // This is the program's only window, so closing it ends the program as well.
        connect(close, &QPushButton::clicked, this, &QWidget::close);

        auto *layout = new QVBoxLayout(this);
        layout->addWidget(scroll, 1);
        layout->addWidget(close, 0, Qt::AlignRight);
    }
};

} // namespace

// The same start-up order as the test: the platform fallback before QApplication, then sizing
// before show.
int main(int argc, char *argv[])
{
    AllowX11Fallback();
    QApplication app(argc, argv);
    AssignmentsWindow window;
    ResizeAndCentre(window);
    window.show();
    return app.exec();
}
