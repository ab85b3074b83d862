// A plain Xvfb has RandR but offers no mode besides its own: the switch to
// 800x600 is refused and nothing changes.
#include "display/DisplayControl.h"
#include "display/DisplayModes.h"
#include <QTest>

class TestDisplayModesXvfb : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void switchRefusedWhereNoModeIsOffered()
    {
        display::DisplayModeService &service = display::displayModes();
        const QSize before = service.currentSize();
        QCOMPARE(before, QSize(1280, 1024));
        QVERIFY(!SwitchTo800x600());
        QVERIFY(!service.testMode({1024, 768, 24, 75}));
        QCOMPARE(service.currentSize(), before);
        TCoolDesktop desktop;
        QCOMPARE(desktop.DisplayResolution(), dr1280x1024);
    }
};

QTEST_MAIN(TestDisplayModesXvfb)
#include "test_display_modes_xvfb.moc"
