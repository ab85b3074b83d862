// Glossary screen: letters to pages and captions, the letter panel toggle,
// the way back to the modules menu and what a new visit finds. Clicks are
// real mouse events routed by position to the controls.
#include "app/startup/Startup.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The letters by code point, written out apart from the program's own table.
const char16_t kLetters[19] = {0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0418, 0x041A, 0x041B, 0x041C,
                               0x041D, 0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0424, 0x0427, 0x0428};

QString letter(int index)
{
    return QString(QChar(kLetters[index]));
}

// The page path of a glossary page: the current directory, then the literal.
QString pagePath(int page)
{
    return QDir::currentPath() + QStringLiteral("\\Task\\%1.htm").arg(page);
}

bool isBlank(const QPixmap &picture)
{
    const QImage image = picture.toImage();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
    return true;
}

} // namespace

class TestGlossary : public QObject {
    Q_OBJECT
    std::unique_ptr<TestApp> m_app;

    FakeWebBrowser *browser() { return static_cast<FakeWebBrowser *>(Form2->WebBrowser1); }

    // From the modules menu, as its "Основные термины" button does.
    void visit()
    {
        Form1->SpeedButton3->Click();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
    }
    void clickOn(QWidget *control, QPoint at)
    {
        QTest::mouseClick(Form2->windowHandle(), Qt::LeftButton, {}, control->mapTo(Form2, at));
    }
    void clickOn(QWidget *control) { clickOn(control, control->rect().center()); }
    void clickLetter(int index)
    {
        QListWidgetItem *item = Form2->ListBox1->item(index);
        Form2->ListBox1->scrollToItem(item);
        clickOn(Form2->ListBox1->viewport(), Form2->ListBox1->visualItemRect(item).center());
    }

private Q_SLOTS:
    void init()
    {
        m_app = std::make_unique<TestApp>();
        CreateScreens(m_app->app);
        Form1->Show();
    }
    void cleanup()
    {
        QVERIFY(m_app->Messages.isEmpty());
        m_app.reset();
    }

    void letterRules()
    {
        for (int i = 0; i < 19; ++i) {
            const auto choice = Glossary::ChooseLetter(i);
            QVERIFY(choice);
            QCOMPARE(choice->page, QStringLiteral("\\Task\\%1.htm").arg(i + 1));
            QCOMPARE(choice->caption, letter(i));
        }
        QVERIFY(!Glossary::ChooseLetter(-1));
        QVERIFY(!Glossary::ChooseLetter(19));
    }

    // Created hidden: page 1 requested once, first caption, nothing selected,
    // the designed layout and the tool bar's pictures.
    void creation()
    {
        QVERIFY(!Form2->isVisible());
        QCOMPARE(browser()->Current(), pagePath(1));
        QCOMPARE(browser()->Events, 1);
        QCOMPARE(Form2->Caption(), QStringLiteral("Основные понятия"));
        QCOMPARE(Form2->ListBox1->ItemIndex(), -1);
        QStringList letters;
        for (int i = 0; i < 19; ++i)
            letters << letter(i);
        QCOMPARE(Form2->ListBox1->Items(), letters);
        QVERIFY(!(Form2->windowFlags() & Qt::FramelessWindowHint));

        QCOMPARE(Form2->size(), QSize(800, 600));
        QCOMPARE(Form2->ToolBar1->geometry(), QRect(0, 0, 800, 97));
        QCOMPARE(Form2->ToolBar1->ItemRect(Form2->Label1), QRect(0, 2, 669, 39));
        QCOMPARE(Form2->ToolBar1->ItemRect(Form2->ToolButton16), QRect(669, 2, 61, 39));
        QCOMPARE(Form2->ToolBar1->ItemRect(Form2->ToolButton17), QRect(730, 2, 44, 39));
        QCOMPARE(Form2->ToolBar1->ItemRect(Form2->ToolButton2).topLeft(), QPoint(774, 2));
        QCOMPARE(Form2->ToolBar1->ItemRect(Form2->ToolButton13), QRect(0, 46, 61, 39));
        QCOMPARE(Form2->Panel2->geometry(), QRect(0, 97, 107, 503));
        QCOMPARE(Form2->ListBox1->size(), QSize(99, 484));
        QCOMPARE(Form2->Panel4->size(), QSize(99, 11));
        QCOMPARE(Form2->Panel1->geometry(), QRect(107, 97, 693, 503));
        QCOMPARE(Form2->Panel3->size(), QSize(685, 495));
        QCOMPARE(Form2->WebBrowser1->widget()->size(), QSize(681, 491));

        QCOMPARE(Form2->ImageList1->Count(), 8);
        for (int i = 0; i < 8; ++i)
            QVERIFY2(isBlank(Form2->ImageList1->Picture(i)) == (i < 4 || i > 6), QByteArray::number(i));
    }

    void firstVisit()
    {
        visit();
        QVERIFY(Form2->isMaximized());
        QVERIFY(!Form1->isVisible());
        QCOMPARE(Form2->Caption(), QStringLiteral("Основные понятия"));
        QCOMPARE(Form2->ListBox1->ItemIndex(), -1);
        QCOMPARE(browser()->Events, 1);
        QCOMPARE(Form2->ToolButton16->Caption(), QStringLiteral("Вскрыть"));
        QCOMPARE(Form2->ToolButton16->ImageIndex(), 5);
    }

    void letterClick_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < 19; ++i)
            QTest::newRow(letter(i).toUtf8()) << i;
    }
    // One click, one navigation to the letter's page, the letter as caption
    // ("А" reloads the page shown since creation).
    void letterClick()
    {
        QFETCH(int, index);
        visit();
        clickLetter(index);
        QCOMPARE(Form2->ListBox1->ItemIndex(), index);
        QCOMPARE(browser()->Current(), pagePath(index + 1));
        QCOMPARE(browser()->Events, 2);
        QCOMPARE(Form2->Caption(), letter(index));
    }

    // Keyboard moves that change the selection open pages; a move that
    // cannot go further opens nothing; a click on the selected letter opens
    // its page again.
    void keyboardAndRepeatedSelection()
    {
        visit();
        clickLetter(3);
        QTest::keyClick(Form2->ListBox1, Qt::Key_Down);
        QCOMPARE(Form2->ListBox1->ItemIndex(), 4);
        QCOMPARE(browser()->Current(), pagePath(5));
        QCOMPARE(Form2->Caption(), letter(4));
        QCOMPARE(browser()->Events, 3);

        clickLetter(0);
        QTest::keyClick(Form2->ListBox1, Qt::Key_Up);
        QCOMPARE(browser()->Events, 4);
        QCOMPARE(browser()->Current(), pagePath(1));

        clickLetter(0);
        QCOMPARE(browser()->Events, 5);
    }

    // No selection: the handler leaves page and caption alone.
    void indexOutsideList()
    {
        visit();
        clickLetter(2);
        Form2->ListBox1->SetItemIndex(-1);
        Form2->ListBox1Click();
        QCOMPARE(browser()->Events, 2);
        QCOMPARE(browser()->Current(), pagePath(3));
        QCOMPARE(Form2->Caption(), letter(2));
    }

    // The page path is formed from the current directory of the moment.
    void contentRootReadAtEachChoice()
    {
        const QString old = QDir::currentPath();
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        visit();
        clickLetter(5);
        const QString opened = browser()->Current();
        QDir::setCurrent(old);
        QCOMPARE(opened, QDir(elsewhere.path()).canonicalPath() + QStringLiteral("\\Task\\6.htm"));
    }

    // Clicks on the toggle: hidden with the frame widened, then the first look
    // again; the button's Tag tells the state, and any Tag but 0 counts as
    // hidden. The selection survives them all.
    void toggleLetterPanel()
    {
        visit();
        clickLetter(4);
        const int frameWidth = Form2->Panel1->width();
        struct Step {
            int tagBefore;
            const char *caption;
            int image;
            bool shown;
            int tag;
            int left;
            int width;
        };
        const Step steps[] = {{0, "Показать", 6, false, 1, 0, frameWidth + 107},
                              {1, "Вскрыть", 5, true, 0, 107, frameWidth},
                              {7, "Вскрыть", 5, true, 0, 107, frameWidth}};
        for (const Step &step : steps) {
            Form2->ToolButton16->Tag = step.tagBefore;
            clickOn(Form2->ToolButton16);
            QCOMPARE(Form2->ToolButton16->Caption(), QString::fromUtf8(step.caption));
            QCOMPARE(Form2->ToolButton16->ImageIndex(), step.image);
            QCOMPARE(Form2->Panel2->isVisible(), step.shown);
            QCOMPARE(Form2->ToolButton16->Tag, step.tag);
            QCOMPARE(Form2->Panel1->x(), step.left);
            QCOMPARE(Form2->Panel1->width(), step.width);
            QCOMPARE(Form2->Panel1->width() + Form2->Panel1->x(), Form2->width());
        }
        QCOMPARE(Form2->ListBox1->ItemIndex(), 4);
        QCOMPARE(browser()->Events, 2);
    }

    void exitAndReturn_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Выход") << false;
        QTest::newRow("close box") << true;
    }
    // Both ways out lead to the modules menu; the next visit finds page,
    // caption, selection and panel state as they were, and opens nothing.
    void exitAndReturn()
    {
        QFETCH(bool, closeBox);
        visit();
        clickLetter(7);
        clickOn(Form2->ToolButton16);
        if (closeBox)
            Form2->close();
        else
            clickOn(Form2->ToolButton13);
        QVERIFY(!Form2->isVisible());
        QVERIFY(Form1->isVisible());

        visit();
        QVERIFY(!Form1->isVisible());
        QCOMPARE(browser()->Current(), pagePath(8));
        QCOMPARE(browser()->Events, 2);
        QCOMPARE(Form2->Caption(), letter(7));
        QCOMPARE(Form2->ListBox1->ItemIndex(), 7);
        QVERIFY(Form2->Panel2->isHidden());
        QCOMPARE(Form2->ToolButton16->Tag, 1);
        QCOMPARE(Form2->ToolButton16->Caption(), QStringLiteral("Показать"));
    }
};

QTEST_MAIN(TestGlossary)
#include "test_glossary.moc"
