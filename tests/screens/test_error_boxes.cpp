// Every error raised while a screen is on view is shown in a real error box
// that is on view itself, with its text, and that the student can answer:
// on every screen, while the screens after the title screen are still
// waiting to be made and once they all exist, while the title screen is
// hidden for the next screen, and while the box's own screen is hidden.
#include "app/startup/Startup.h"
#include "screens/Unit1.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "tests/support/TestApp.h"
#include "toolkit/HandlerGuard.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

struct SeenBox {
    QString text;
    bool visible = false;
    QString owner; // the caption of the screen it belongs to, or "none"
    bool ownerVisible = false;
};

// Answers each error box as it comes, noting how it looked. `whileUp` runs
// with the box on view, before the box is looked at.
class BoxWatch : public QObject {
public:
    explicit BoxWatch(std::function<void()> whileUp = {}) : m_whileUp(std::move(whileUp)) { look(); }
    std::vector<SeenBox> seen;

private:
    void look()
    {
        // A timer of its own each time, so that it also fires inside a box
        // that `whileUp` opens.
        QTimer::singleShot(5, this, &BoxWatch::look);
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || m_answered.contains(box))
            return;
        m_answered << box;
        if (m_whileUp)
            std::exchange(m_whileUp, {})();
        QWidget *owner = box->parentWidget();
        seen.push_back({box->text(), box->isVisible(), owner ? owner->windowTitle() : QStringLiteral("none"),
                        owner && owner->isVisible()});
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }
    std::function<void()> m_whileUp;
    QList<QPointer<QMessageBox>> m_answered;
};

const QString kMissingHover = QStringLiteral("Cannot open file picture\\t1.jpg.");
const QString kMissingAlbum = QStringLiteral("Cannot open file picture\\1.bmp.");
const QString kInvalidBitmap = QStringLiteral("Bitmap image is not valid.");
const QString kMissingVideo =
    QStringLiteral("Cannot find the specified file. Make sure the path and filename are correct.");
const QString kMissingFolder = QStringLiteral("File not found.");

} // namespace

class TestErrorBoxes : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    QString m_oldDir;

private Q_SLOTS:
    void initTestCase()
    {
        // A course folder with one invalid bitmap and the player's picture.
        QVERIFY(QDir(m_content.path()).mkpath(QStringLiteral("picture")));
        QVERIFY(QDir(m_content.path()).mkpath(QStringLiteral("Web")));
        QImage panel(8, 8, QImage::Format_RGB32);
        panel.fill(Qt::blue);
        QVERIFY(panel.save(m_content.filePath(QStringLiteral("Web/panel.bmp")), "BMP"));
        QFile bad(m_content.filePath(QStringLiteral("picture/4.bmp")));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("not a bitmap");
        bad.close();
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(m_content.path());
    }
    void cleanupTestCase() { QDir::setCurrent(m_oldDir); }

    void boxOnView_data()
    {
        QTest::addColumn<bool>("screensMade"); // all six made before the step, or the four after the menu waiting
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("owner");

        for (const bool made : {false, true}) {
            const char *moment = made ? "all made" : "waiting";
            QTest::addRow("title screen, hover picture missing, %s", moment)
                << made << "hover" << kMissingHover << "Form3";
            QTest::addRow("album made on first use, picture missing, %s", moment)
                << made << "album missing" << kMissingAlbum << "Form5";
            QTest::addRow("album, invalid bitmap, %s", moment) << made << "album invalid" << kInvalidBitmap << "Form5";
            QTest::addRow("player shown, title screen hidden, video missing, %s", moment)
                << made << "video" << kMissingVideo << "player";
            QTest::addRow("modules menu, program folder missing, %s", moment)
                << made << "program" << kMissingFolder << "Form1";
        }
        // The window system still names the hidden title screen active.
        QTest::addRow("album, activation lagging behind") << true << "album lagging" << kMissingAlbum << "Form5";
    }
    void boxOnView()
    {
        QFETCH(bool, screensMade);
        QFETCH(QString, step);
        QFETCH(QString, text);
        QFETCH(QString, owner);

        TestApp t;
        t.app.MessageBoxHook = nullptr;
        CreateScreens(t.app);
        BoxWatch watch;
        size_t screensBefore = 0;
        QTimer::singleShot(0, [&] {
            if (screensMade)
                t.app.CreatePendingForms();
            screensBefore = t.app.Forms().size();
            tk::RunHandler([&] {
                if (step == QLatin1String("hover")) {
                    Form3->QalixImage1MouseMove();
                } else if (step.startsWith(QLatin1String("album"))) {
                    Form3->Panel2Click();
                    if (step.endsWith(QLatin1String("lagging")))
                        QApplication::setActiveWindow(Form3);
                    if (step.endsWith(QLatin1String("invalid")))
                        Form5->Label3Click();
                    else
                        Form5->Label2Click();
                } else if (step == QLatin1String("video")) {
                    Form3->Image4Click();
                } else if (step == QLatin1String("program")) {
                    Form3->Image3Click();
                    Form1->SpeedButton4Click();
                }
            });
            t.app.Terminate();
        });
        QCOMPARE(t.app.Run(), 0);

        QCOMPARE(screensBefore, size_t(screensMade ? 6 : 2)); // waiting: all but the title screen and the menu
        QCOMPARE(watch.seen.size(), size_t(1));
        const SeenBox &box = watch.seen.front();
        QCOMPARE(box.text, text);
        QVERIFY(box.visible);
        QCOMPARE(box.owner, owner);
        QVERIFY(box.ownerVisible);
    }

    // A box stays on view while its screen is hidden and another shown.
    void boxOutlivesItsScreenOnView()
    {
        TestApp t;
        t.app.MessageBoxHook = nullptr;
        CreateScreens(t.app);
        Form3->Show();
        BoxWatch watch([] {
            Form3->Hide();
            Form5->Show();
        });
        tk::RunHandler([] { Form3->QalixImage1MouseMove(); });
        QCOMPARE(watch.seen.size(), size_t(1));
        QCOMPARE(watch.seen.front().text, kMissingHover);
        QVERIFY(watch.seen.front().visible);
        QCOMPARE(watch.seen.front().owner, QStringLiteral("Form3"));
    }

    // A failure raised while a box waits for its answer gets a box of its
    // own, on view above the first, and both are answered.
    void nestedBoxes()
    {
        TestApp t;
        t.app.MessageBoxHook = nullptr;
        CreateScreens(t.app);
        t.app.CreatePendingForms();
        Form3->Show();
        BoxWatch watch([] { tk::RunHandler([] { Form5->Label2Click(); }); });
        tk::RunHandler([] { Form3->QalixImage1MouseMove(); });
        QCOMPARE(watch.seen.size(), size_t(2));
        QCOMPARE(watch.seen[0].text, kMissingAlbum);
        QVERIFY(watch.seen[0].visible);
        QCOMPARE(watch.seen[1].text, kMissingHover);
        QVERIFY(watch.seen[1].visible);
    }
};

QTEST_MAIN(TestErrorBoxes)
#include "test_error_boxes.moc"
