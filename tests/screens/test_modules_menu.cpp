// Modules menu: hover and click tables driven by mouse events routed by
// position, and the buttons of the bottom bar.
#include "app/startup/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Looks up a named mouse position in Form1's window coordinates; an unknown name gives QHash's
// default, QPoint(0, 0), so a typo in a data row moves to the corner and does not fail.
QPoint pointOf(const QString &name)
{
    // Each "strip" point and its primed twin differ by one pixel in y; the hover rows expect the
    // module highlighted at the plain point and not at the primed one.
    static const QHash<QString, QPoint> points{
        {"1", {119, 65}},        {"2", {202, 156}},      {"3", {273, 242}},       {"4", {364, 328}},
        {"5", {508, 417}},       {"6", {649, 494}},      {"1top", {40, 33}}, // highlight of module 1 beyond its hot spot
        {"1strip", {199, 60}}, // hot spot of module 1 not covered by its highlight
        {"1strip'", {199, 61}},  {"3strip", {133, 240}}, {"3strip'", {133, 241}}, {"5strip", {400, 410}},
        {"5strip'", {400, 411}}, {"b", {650, 150}}, // background
    };
    return points.value(name);
}

} // namespace

class TestModulesMenu : public QObject {
    Q_OBJECT
    std::unique_ptr<TestApp> m_app;

    // Returns the highlighted module numbers in order, e.g. modules 1 and 3 highlighted give "13",
    // or "broken pair N" when both or neither image of pair N is visible, which never matches an
    // expected string.
    QString highlighted() const
    {
        // Index i of both arrays belongs to module i + 1, so the two arrays must stay in the same
        // order.
        const tk::TImage *highlights[] = {Form1->Image3, Form1->Image5,  Form1->Image7,
                                          Form1->Image9, Form1->Image11, Form1->Image13};
        const tk::TImage *hotSpots[] = {Form1->Image2, Form1->Image4,  Form1->Image6,
                                        Form1->Image8, Form1->Image10, Form1->Image12};
        QString s;
        for (int i = 0; i < 6; ++i) {
            // Exactly one image of each pair is visible.
            if (highlights[i]->isVisible() == hotSpots[i]->isVisible())
                return QStringLiteral("broken pair %1").arg(i + 1);
            if (highlights[i]->isVisible())
                s += QChar('1' + i);
        }
        return s;
    }
    void moveTo(QPoint p) { QTest::mouseMove(Form1->windowHandle(), p); }
    void clickAt(QPoint p) { QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, {}, p); }

private Q_SLOTS:
    // A fresh TestApp and fresh screens for every test function, so the highlights, windows and
    // messages of one case never reach the next.
    void init()
    {
        m_app = std::make_unique<TestApp>();
        CreateScreens(m_app->app);
        Form1->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        // A move to where the pointer already is raises no event: start each
        // case from the background.
        moveTo(pointOf("b") + QPoint(1, 1));
    }
    // Dropping the app ends the screens before the next init creates new ones.
    void cleanup() { m_app.reset(); }

    void hover_data()
    {
        QTest::addColumn<QStringList>("moves");
        QTest::addColumn<QStringList>("after"); // highlighted modules after each move
        QTest::newRow("first move highlights") << QStringList{"2"} << QStringList{"2"};
        QTest::newRow("background restores") << QStringList{"2", "b"} << QStringList{"2", ""};
        QTest::newRow("stays over highlight beyond hot spot") << QStringList{"1", "1top"} << QStringList{"1", "1"};
        // Moving straight from module 1 to module 3 leaves module 1 highlighted too; only the
        // background clears both.
        QTest::newRow("jump leaves both") << QStringList{"1", "3", "b"} << QStringList{"1", "13", ""};
        QTest::newRow("module 1 strip flickers")
            << QStringList{"1strip", "1strip'", "1strip", "1strip'"} << QStringList{"1", "", "1", ""};
        QTest::newRow("module 3 strip flickers")
            << QStringList{"3strip", "3strip'", "3strip"} << QStringList{"3", "", "3"};
        QTest::newRow("module 5 strip flickers")
            << QStringList{"5strip", "5strip'", "5strip"} << QStringList{"5", "", "5"};
        QTest::newRow("all six, then background") << QStringList{"1", "2", "3", "4", "5", "6", "b"}
                                                  << QStringList{"1", "12", "123", "1234", "12345", "123456", ""};
    }
    void hover()
    {
        QFETCH(QStringList, moves);
        QFETCH(QStringList, after);
        // after[i] is checked right after moves[i], so both lists of a row must have the same
        // length.
        for (int i = 0; i < moves.size(); ++i) {
            moveTo(pointOf(moves[i]));
            QVERIFY2(highlighted() == after[i], qPrintable(moves[i] + " gave " + highlighted()));
        }
    }

    void clicks_data()
    {
        QTest::addColumn<QStringList>("hover"); // moves before the click
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("page"); // empty: no page opened
        // Pages keep the backslashes as written; the browser's current page is compared to the
        // current directory joined with this string.
        QTest::newRow("module 1") << QStringList{"1"} << pointOf("1") << "\\Task\\rekreasg.htm";
        QTest::newRow("module 2") << QStringList{"2"} << pointOf("2") << "\\Task\\m2.htm";
        QTest::newRow("module 3") << QStringList{"3"} << pointOf("3") << "\\Task\\m3.htm";
        QTest::newRow("module 4") << QStringList{"4"} << pointOf("4") << "\\Task\\m4.htm";
        QTest::newRow("module 5") << QStringList{"5"} << pointOf("5") << "\\Task\\m5.htm";
        QTest::newRow("module 6") << QStringList{"6"} << pointOf("6") << "\\Task\\m6.htm";
        QTest::newRow("authors") << QStringList{} << QPoint(52, 556) << "\\Task\\AvtKoll.htm";
        QTest::newRow("instructions") << QStringList{} << QPoint(162, 573) << "\\Task\\help.htm";
        // The hover onto the background comes first, so this click lands with no module
        // highlighted.
        QTest::newRow("plain hot spot does nothing") << QStringList{"b"} << QPoint(199, 94) << "";
        QTest::newRow("Модуль caption does nothing") << QStringList{} << QPoint(745, 575) << "";
        QTest::newRow("middle mark does nothing") << QStringList{} << QPoint(420, 575) << "";
    }
    void clicks()
    {
        QFETCH(QStringList, hover);
        QFETCH(QPoint, at);
        QFETCH(QString, page);
        for (const QString &move : hover)
            moveTo(pointOf(move));
        clickAt(at);
        // The page window is shown exactly when a page is expected, and the menu stays visible
        // either way.
        QCOMPARE(frmBrowser->isVisible(), !page.isEmpty());
        QVERIFY(Form1->isVisible());
        if (!page.isEmpty()) {
            // static_cast does no check, so this is sound only while the page window's browser is
            // a FakeWebBrowser.
            auto *browser = static_cast<FakeWebBrowser *>(frmBrowser->WebBrowser1);
            QCOMPARE(browser->Current(), QDir::currentPath() + page); // the page path
        }
    }

    void glossaryButtonSwitchesScreen()
    {
        clickAt(QPoint(268, 573));
        QVERIFY(!Form1->isVisible());
        QVERIFY(Form2->isVisible());
    }

    void minimiseButtonMinimisesProgram()
    {
        // The page window is shown first so the test can see that minimising reaches it as well as
        // the menu.
        frmBrowser->Show();
        clickAt(QPoint(710, 18));
        QVERIFY(Form1->isMinimized());
        QVERIFY(frmBrowser->isMinimized());
    }

    // The test and assignments buttons start their own program, each in its
    // own folder under the content root. The stand-ins record their name in
    // their working directory.
    void programButtons_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("program");
        QTest::newRow("Тест") << QPoint(548, 574) << "Test"
                              << "ATest";
        QTest::newRow("Задания") << QPoint(650, 572) << "Zadani"
                                 << "Zadan";
    }
    void programButtons()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, folder);
        QFETCH(QString, program);
        // Both program folders are made in every row, so the check on the other folder proves that
        // only one program started.
        QTemporaryDir root;
        for (const auto &[dir, name] : {std::pair{QStringLiteral("Test"), QStringLiteral("ATest")},
                                        std::pair{QStringLiteral("Zadani"), QStringLiteral("Zadan")}}) {
            QVERIFY(QDir(root.path()).mkpath(dir));
            QFile script(root.path() + QLatin1Char('/') + dir + QLatin1Char('/') + name);
            QVERIFY(script.open(QIODevice::WriteOnly));
            // The script writes its own name to "started" in its working directory, so a file
            // inside its folder shows it ran with that folder as working directory.
            script.write("#!/bin/sh\necho " + name.toLatin1() + " > started\n");
            script.close();
            // Without the owner execute bit the script could not be started at all.
            script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        }
        // The button looks for the program folders under the current directory, so the click runs
        // with the temporary root as current directory.
        const QString before = QDir::currentPath();
        QDir::setCurrent(root.path());
        clickAt(at);
        const QString after = QDir::currentPath();
        // The old directory is restored before any comparison, so a failing check does not leave
        // the process inside a directory that is about to be deleted.
        QDir::setCurrent(before);
        // The click must leave the current directory at the root; the canonical form is compared
        // because the temporary path may contain a symbolic link that currentPath resolves.
        QCOMPARE(after, QDir(root.path()).canonicalPath());
        QFile started(root.path() + QLatin1Char('/') + folder + QStringLiteral("/started"));
        // The program runs on its own, so the check retries; a size above zero waits for the
        // write, not just the file's creation.
        QTRY_VERIFY(started.exists() && started.size() > 0);
        QVERIFY(started.open(QIODevice::ReadOnly));
        // trimmed drops the newline that echo adds.
        QCOMPARE(started.readAll().trimmed(), program.toLatin1());
        const QString other = folder == QLatin1String("Test") ? QStringLiteral("Zadani") : QStringLiteral("Test");
        QVERIFY(!QFile::exists(root.path() + QLatin1Char('/') + other + QStringLiteral("/started")));
        // A successful start reports no message.
        QVERIFY(m_app->Messages.isEmpty());
    }

    // A content root without the test folder: the message, nothing started,
    // the current directory unchanged.
    void testButtonWithoutFolder()
    {
        // An empty root: neither program folder exists.
        QTemporaryDir root;
        const QString before = QDir::currentPath();
        QDir::setCurrent(root.path());
        clickAt(QPoint(548, 574));
        const QString after = QDir::currentPath();
        QDir::setCurrent(before);
        // A missing folder must not leave the current directory changed.
        QCOMPARE(after, QDir(root.path()).canonicalPath());
        // Exactly one message, and no other.
        QCOMPARE(m_app->Messages, QStringList{QStringLiteral("File not found.")});
    }
};

// QTEST_MAIN supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestModulesMenu)
#include "test_modules_menu.moc"
