// Start-up: six screens in their order, each reference set before its
// creation handler runs, only the title screen shown.
#include "app/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit1.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "screens/Unit5.h"
#include "tests/support/TestApp.h"

#include <QTest>
#include <QTimer>

namespace {
class Probe : public tk::TForm {
public:
    // Records whether Probe::probe already points at this object, then throws. The test can then
    // check both that the reference was set before the handler ran and how a throwing handler is
    // reported.
    void FormCreate() override
    {
        referenceWasSet = (probe == this);
        throw tk::Exception(QStringLiteral("creation failed"));
    }
    static Probe *probe;
    bool referenceWasSet = false;
};
Probe *Probe::probe = nullptr;
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void screensInOrderAndOnlyTitleShown()
    {
        TestApp t;
        CreateScreens(t.app);
        const std::vector<tk::TForm *> expected{Form3, Form1, Form2, frmBrowser, player, Form5};
        // Screens are created in this order, with the title screen first and also taken as the
        // main form.
        QCOMPARE(t.app.Forms(), expected);
        QCOMPARE(t.app.MainForm(), static_cast<tk::TForm *>(Form3));
        for (tk::TForm *form : expected)
            QVERIFY(!form->isVisible());

        const QStringList captions{
            QStringLiteral("Form3"),    QStringLiteral("Form1"),  QStringLiteral("Основные понятия"),
            QStringLiteral("UBrouser"), QStringLiteral("player"), QStringLiteral("Form5")};
        for (size_t i = 0; i < expected.size(); ++i)
            QCOMPARE(expected[i]->Caption(), captions[int(i)]);

        QList<bool> visible;
        // The zero-delay timer runs only once Run has started the event loop. It records what is
        // visible at that moment and then ends the loop, so Run returns 0.
        QTimer::singleShot(0, [&] {
            for (tk::TForm *form : expected)
                visible << form->isVisible();
            t.app.Terminate();
        });
        QCOMPARE(t.app.Run(), 0);
        QCOMPARE(visible, (QList<bool>{true, false, false, false, false, false}));
        QCOMPARE(Form3->size(), QSize(800, 600));
        QCOMPARE(player->size(), QSize(499, 416));
    }

    // A failing creation handler is reported; the screen exists all the same.
    void failingCreationHandlerIsReported()
    {
        TestApp t;
        t.app.CreateForm(Probe::probe);
        QVERIFY(Probe::probe);
        QVERIFY(Probe::probe->referenceWasSet);
        // The message is the exception text with a period added.
        QCOMPARE(t.Messages, QStringList{QStringLiteral("creation failed.")});
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
