// The course self-test: multiple-choice questions on tourism geography.
// "Проверить" shows the score and marks each question right or wrong.
#include "Centre.h"
#include "Platform.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <vector>

namespace {

// One multiple-choice item: right must be a valid index into answers, because Check reads
// answers.at(right) to name the correct answer when the choice is wrong.
struct Question {
    QString text;
    QStringList answers;
    int right; // index into answers
};

// The list is built once, on the first call, as a function-local static that the constructor and
// Check both read; they depend on the same order, so the i-th button group and the i-th verdict
// label belong to the i-th question.
const std::vector<Question> &Questions()
{
    static const std::vector<Question> questions{
        {QStringLiteral("Какая страна принимает больше всего иностранных туристов?"),
         {QStringLiteral("Франция"), QStringLiteral("Бразилия"), QStringLiteral("Япония"), QStringLiteral("Канада")},
         0},
        {QStringLiteral("В каком городе находится Эрмитаж?"),
         {QStringLiteral("Москва"), QStringLiteral("Санкт-Петербург"), QStringLiteral("Казань"),
          QStringLiteral("Новгород")},
         1},
        {QStringLiteral("Какое озеро — самое глубокое в мире?"),
         {QStringLiteral("Виктория"), QStringLiteral("Танганьика"), QStringLiteral("Байкал"),
          QStringLiteral("Онежское")},
         2},
        {QStringLiteral("Где находится Мачу-Пикчу?"),
         {QStringLiteral("Мексика"), QStringLiteral("Чили"), QStringLiteral("Боливия"), QStringLiteral("Перу")},
         3},
        {QStringLiteral("Какой из курортов расположен на Черноморском побережье?"),
         {QStringLiteral("Сочи"), QStringLiteral("Юрмала"), QStringLiteral("Шарм-эш-Шейх"), QStringLiteral("Анталья")},
         0},
        {QStringLiteral("Какой вид туризма связан с посещением святых мест?"),
         {QStringLiteral("Экологический"), QStringLiteral("Паломнический"), QStringLiteral("Деловой"),
          QStringLiteral("Спортивный")},
         1},
        {QStringLiteral("Какая достопримечательность находится в Агре?"),
         {QStringLiteral("Ангкор-Ват"), QStringLiteral("Петра"), QStringLiteral("Тадж-Махал"),
          QStringLiteral("Боробудур")},
         2},
        {QStringLiteral("Какой город называют «жемчужиной Адриатики»?"),
         {QStringLiteral("Венеция"), QStringLiteral("Сплит"), QStringLiteral("Котор"), QStringLiteral("Дубровник")},
         3},
    };
    return questions;
}

class TestWindow : public QWidget {
public:
    TestWindow()
    {
        setWindowTitle(QStringLiteral("Тест по курсу «География туризма»"));

        auto *questionsPane = new QWidget;
        auto *questionsLayout = new QVBoxLayout(questionsPane);
        // The number is only for display, counting from 1; Check finds each question by its
        // position in the vectors, counting from 0.
        int number = 1;
        for (const Question &question : Questions()) {
            // The question as a wrapped line rather than the box's title, which
            // cannot wrap: a narrow window needs no sideways scrolling.
            auto *box = new QGroupBox;
            auto *boxLayout = new QVBoxLayout(box);
            auto *text = new QLabel(QStringLiteral("%1. %2").arg(number++).arg(question.text));
            text->setWordWrap(true);
            boxLayout->addWidget(text);
            // The box owns the group, and each button's id is its answer's index, so checkedId
            // compares directly with right; with nothing chosen checkedId is -1, which matches no
            // index, so an unanswered question counts as wrong.
            auto *group = new QButtonGroup(box);
            for (int i = 0; i < question.answers.size(); ++i) {
                auto *answer = new QRadioButton(question.answers.at(i));
                group->addButton(answer, i);
                boxLayout->addWidget(answer);
            }
            // The verdict stays hidden until the first check, so before that a box shows only its
            // question and answers.
            auto *verdict = new QLabel;
            boxLayout->addWidget(verdict);
            verdict->hide();
            questionsLayout->addWidget(box);
            // Both vectors grow in the same loop, one entry per question, which keeps them the
            // same length as Questions() for Check's indexing.
            m_groups.push_back(group);
            m_verdicts.push_back(verdict);
        }

        auto *scroll = new QScrollArea;
        // With a resizable widget the pane takes the scroll area's width, so the wrapped labels
        // re-flow when the window narrows instead of scrolling sideways.
        scroll->setWidgetResizable(true);
        scroll->setWidget(questionsPane);

        m_score = new QLabel(QStringLiteral("Выберите по одному ответу в каждом вопросе."));
        m_score->setWordWrap(true); // a narrow window keeps its button in view
        auto *check = new QPushButton(QStringLiteral("Проверить"));
        connect(check, &QPushButton::clicked, this, [this] { Check(); });

        auto *bottom = new QHBoxLayout;
        // Stretch 1 gives the score label all the spare width, and the button keeps its own size.
        bottom->addWidget(m_score, 1);
        bottom->addWidget(check);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(scroll, 1);
        layout->addLayout(bottom);
    }

private:
    // Check can run any number of times: each run counts the score from zero and overwrites every
    // verdict's text and colour. For example, with six of the eight questions answered correctly
    // the label reads "Правильных ответов: 6 из 8."
    void Check()
    {
        int right = 0;
        for (size_t i = 0; i < Questions().size(); ++i) {
            const Question &question = Questions()[i];
            const bool ok = m_groups[i]->checkedId() == question.right;
            right += ok ? 1 : 0;
            QLabel *verdict = m_verdicts[i];
            verdict->setText(
                ok ? QStringLiteral("Верно.")
                   : QStringLiteral("Неверно. Правильный ответ: %1.").arg(question.answers.at(question.right)));
            // Green marks a right answer and red a wrong one, so the two verdicts differ at a
            // glance as well as in wording.
            verdict->setStyleSheet(ok ? QStringLiteral("color: #1a7f1a;") : QStringLiteral("color: #b01c1c;"));
            verdict->show();
        }
        m_score->setText(QStringLiteral("Правильных ответов: %1 из %2.").arg(right).arg(Questions().size()));
    }

    std::vector<QButtonGroup *> m_groups;
    std::vector<QLabel *> m_verdicts;
    QLabel *m_score = nullptr;
};

} // namespace

// AllowX11Fallback edits QT_QPA_PLATFORM, so it must run before QApplication is made;
// ResizeAndCentre runs before show, so the window first appears at its final size and place.
int main(int argc, char *argv[])
{
    AllowX11Fallback();
    QApplication app(argc, argv);
    TestWindow window;
    ResizeAndCentre(window);
    window.show();
    return app.exec();
}
