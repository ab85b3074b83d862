// Title screen: hover and click tables, driven by mouse events routed by
// position to the real controls.
#include "app/startup/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit1.h"
#include "screens/Unit3.h"
#include "screens/Unit5.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Points inside the controls, in client pixels.
const QPoint kHot1(186, 185), kHot2(295, 310), kHot3(455, 432), kHot4(647, 535);
const QPoint kBackground(400, 60), kArrow(775, 575), kExit(750, 25), kAlbum(140, 506), kThumb(690, 326);

// Maps one move letter to a point. Any other character, such as the 't' used in the table, gives
// the thumbnail.
QPoint pointOf(char c)
{
    switch (c) {
    case '1':
        return kHot1;
    case '2':
        return kHot2;
    case '3':
        return kHot3;
    case '4':
        return kHot4;
    case 'b':
        return kBackground;
    case 'a':
        return kArrow;
    case 'x':
        return kExit;
    case 'p':
        return kAlbum;
    default:
        return kThumb;
    }
}

QImage colourPicture(QColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestTitleScreen : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    QString m_oldDir;
    std::unique_ptr<TestApp> m_app;

    QString lit() const
    {
        QString s;
        const TQalixImage *spots[] = {Form3->QalixImage1, Form3->QalixImage2, Form3->QalixImage3, Form3->QalixImage4};
        for (int i = 0; i < 4; ++i)
            if (spots[i]->HasPicture())
                s += QChar('1' + i);
        return s;
    }
    // Events go to the window handle, so Qt passes them to whichever control lies under the point,
    // as a real pointer would.
    void moveTo(QPoint p) { QTest::mouseMove(Form3->windowHandle(), p); }
    void clickAt(QPoint p) { QTest::mouseClick(Form3->windowHandle(), Qt::LeftButton, {}, p); }

private Q_SLOTS:
    // Spots 1 to 4 get red, green, blue and yellow pictures. The app and the shown title screen
    // are created once for the whole case, so each test must leave the title screen as it found
    // it.
    void initTestCase()
    {
        m_oldDir = QDir::currentPath();
        QDir(m_content.path()).mkpath(QStringLiteral("picture"));
        const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
        for (int i = 0; i < 4; ++i)
            QVERIFY(colourPicture(colours[i])
                        .save(m_content.path() + QStringLiteral("/picture/t%1.jpg").arg(i + 1), "JPEG"));
        QDir::setCurrent(m_content.path());
        m_app = std::make_unique<TestApp>();
        CreateScreens(m_app->app);
        Form3->Show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
    }
    void cleanupTestCase()
    {
        m_app.reset();
        QDir::setCurrent(m_oldDir);
    }
    void init()
    {
        // Moving onto the background clears every spot ("background clears all"), so each row
        // starts with nothing lit and no messages.
        moveTo(kBackground);
        m_app->Messages.clear();
    }

    void hover_data()
    {
        // Each character of "moves" is one pointer move, in order; "lit" is the expected result of
        // lit() after the last move.
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("lit");
        QTest::newRow("one") << "1"
                             << "1";
        QTest::newRow("neighbour clears") << "12"
                                          << "2";
        QTest::newRow("both neighbours") << "2 3"
                                         << "3";
        QTest::newRow("jump leaves first lit") << "13"
                                               << "13";
        QTest::newRow("jump to four") << "14"
                                      << "14";
        QTest::newRow("background clears all") << "13b"
                                               << "";
        QTest::newRow("arrow clears four") << "4a"
                                           << "";
        QTest::newRow("arrow leaves three") << "3a"
                                            << "3";
        QTest::newRow("exit button keeps") << "2x"
                                           << "2";
        QTest::newRow("album panel keeps") << "1p"
                                           << "1";
        QTest::newRow("thumbnail keeps") << "4t"
                                         << "4";
        QTest::newRow("back from three to two") << "32"
                                                << "2";
        QTest::newRow("back from two to one") << "21"
                                              << "1";
        QTest::newRow("on from three to four") << "34"
                                               << "4";
    }
    void hover()
    {
        QFETCH(QString, moves);
        QFETCH(QString, lit);
        // Spaces are skipped, so "2 3" is the same sequence of moves as "23".
        for (QChar c : moves)
            if (c != QLatin1Char(' '))
                moveTo(pointOf(c.toLatin1()));
        QCOMPARE(this->lit(), lit);
        QVERIFY(m_app->Messages.isEmpty());
    }

    // The picture is read from disk at every move.
    void hoverRereadsFile()
    {
        moveTo(kHot2);
        // t2 was saved green. JPEG does not keep colours exactly, so only a strong green channel
        // is checked.
        QCOMPARE(Form3->QalixImage2->Picture().pixelColor(20, 15).green() > 200, true);
        const QString path = m_content.path() + QStringLiteral("/picture/t2.jpg");
        QVERIFY(colourPicture(Qt::white).save(path, "JPEG"));
        // A one-pixel move inside the same spot is a new move event, and it must show the replaced
        // file.
        moveTo(kHot2 + QPoint(1, 1));
        QCOMPARE(Form3->QalixImage2->Picture().pixelColor(20, 15), QColor(Qt::white));
        // Saves t2 green again so later tests see the original picture.
        QVERIFY(colourPicture(Qt::green).save(path, "JPEG"));
    }

    // A missing picture: one message per move, the neighbours cleared each time.
    void missingPictureReportedAtEveryMove()
    {
        const QString path = m_content.path() + QStringLiteral("/picture/t3.jpg");
        // t3 is hidden by renaming. After moves over 2 and 4, the two moves over 3 each report
        // once and clear both neighbours, so nothing stays lit and exactly two messages remain.
        QVERIFY(QFile::rename(path, path + QStringLiteral(".off")));
        moveTo(kHot2);
        moveTo(kHot4);
        moveTo(kHot3);
        moveTo(kHot3 + QPoint(2, 0));
        // The file is restored before the comparisons, so a failed check does not leave t3 missing
        // for later tests.
        QVERIFY(QFile::rename(path + QStringLiteral(".off"), path));
        QCOMPARE(lit(), QString());
        QCOMPARE(m_app->Messages, QStringList(2, QStringLiteral("Cannot open file picture\\t3.jpg.")));
    }

    void clickOpensPage_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("page");
        QTest::newRow("О курсе") << kHot1 << "\\Task\\O_kUR.htm";
        QTest::newRow("Цели и задачи") << kHot2 << "\\Task\\seli.htm";
        QTest::newRow("Приобретаемые навыки") << kHot3 << "\\Task\\naviki.htm";
        QTest::newRow("Использованные литературы") << kHot4 << "\\Task\\Literatura.htm";
    }
    void clickOpensPage()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, page);
        clickAt(at);
        QVERIFY(frmBrowser->isVisible());
        QVERIFY(Form3->isVisible());
        auto *browser = static_cast<FakeWebBrowser *>(frmBrowser->WebBrowser1);
        QCOMPARE(browser->Current(), QDir::currentPath() + page); // the page path
        // One click leads to exactly one navigation. Pressing "МОДУЛЬ" then hides the page so the
        // next row starts clean.
        QCOMPARE(frmBrowser->FNavCount, 1);
        frmBrowser->SpeedButton2Click();
        QVERIFY(!frmBrowser->isVisible());
    }

    void clickSwitchesScreen_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QString>("shown");
        QTest::newRow("arrow") << kArrow << "Form1";
        QTest::newRow("Фотоальбом") << kAlbum << "Form5";
    }
    void clickSwitchesScreen()
    {
        QFETCH(QPoint, at);
        QFETCH(QString, shown);
        clickAt(at);
        tk::TForm *next = shown == QLatin1String("Form1") ? static_cast<tk::TForm *>(Form1) : Form5;
        QVERIFY(!Form3->isVisible());
        QVERIFY(next->isVisible());
        // The title screen is shown again so the next row clicks on it.
        next->Hide();
        Form3->Show();
    }
};

QTEST_MAIN(TestTitleScreen)
#include "test_title_screen.moc"
