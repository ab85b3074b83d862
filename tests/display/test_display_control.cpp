// The desktop resolution component and the title screen's switch, against a
// display in memory.
#include "display/DisplayControl.h"
#include "display/DisplayModes.h"
#include "display/NullDisplayModes.h"
#include "tests/support/FakeDisplayModes.h"
#include "toolkit/base/Exception.h"
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

Q_DECLARE_METATYPE(TDisplayResolution)

class TestDisplayControl : public QObject {
    Q_OBJECT

    FakeDisplayModes *fake = nullptr;

    // Reduces modes to width and height in their order, so the comparisons below check which sizes
    // were asked for and in what sequence, while depth and rate are checked separately.
    static QList<QSize> sizesOf(const QList<display::DisplayMode> &modes)
    {
        QList<QSize> sizes;
        for (const display::DisplayMode &mode : modes)
            sizes.append(QSize(mode.width, mode.height));
        return sizes;
    }

private Q_SLOTS:
    // Runs before every test function and every data row, so each gets a fresh fake with empty
    // tested and applied lists; fake is a non-owning pointer, since ownership moves into
    // setDisplayModes.
    void init()
    {
        auto service = std::make_unique<FakeDisplayModes>();
        fake = service.get();
        display::setDisplayModes(std::move(service));
    }

    void readsTheResolution_data()
    {
        QTest::addColumn<QSize>("screen");
        // A row with -1 expects DisplayResolution to throw tk::EDisplayError instead of returning
        // a value.
        QTest::addColumn<int>("expected"); // -1: unknown
        QTest::newRow("640x480") << QSize(640, 480) << int(dr640x480);
        QTest::newRow("800x600") << QSize(800, 600) << int(dr800x600);
        QTest::newRow("1024x768") << QSize(1024, 768) << int(dr1024x768);
        QTest::newRow("1152x864") << QSize(1152, 864) << int(dr1152x864);
        QTest::newRow("1280x960") << QSize(1280, 960) << int(dr1280x960);
        QTest::newRow("1280x1024") << QSize(1280, 1024) << int(dr1280x1024);
        QTest::newRow("1280x800 unknown") << QSize(1280, 800) << -1;
        // The swapped sizes of 1024x768 do not match it, so a turned screen counts as unknown.
        QTest::newRow("768x1024 turned") << QSize(768, 1024) << -1;
    }
    void readsTheResolution()
    {
        QFETCH(QSize, screen);
        QFETCH(int, expected);
        fake->size = screen;
        TCoolDesktop desktop;
        if (expected >= 0) {
            QCOMPARE(int(desktop.DisplayResolution()), expected);
            return;
        }
        try {
            desktop.DisplayResolution();
            QFAIL("an unknown size was read as a known resolution");
        } catch (const tk::EDisplayError &error) {
            QCOMPARE(error.Message(), QStringLiteral("Running with unknown display resolution"));
        }
    }

    void setsTheResolution_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QList<QSize>>("offered");
        QTest::addColumn<TDisplayResolution>("target");
        QTest::addColumn<QList<QSize>>("expectTested");
        QTest::addColumn<QList<QSize>>("expectKept");

        const QSize s640(640, 480), s800(800, 600), s1024(1024, 768), s1280(1280, 1024), odd(1280, 800);
        QTest::newRow("offered") << s800 << QList<QSize>{s800, s1024} << dr1024x768 << QList<QSize>{s1024}
                                 << QList<QSize>{s1024};
        // The screen is at 1024x768 and 1280x1024 is refused, so the next size below the screen's,
        // 800x600, is tried and kept.
        QTest::newRow("refused, one below the screen's")
            << s1024 << QList<QSize>{s800} << dr1280x1024 << QList<QSize>{s1280, s800} << QList<QSize>{s800};
        // Neither size is offered, so nothing is kept; because the screen's size is known, no
        // exception follows.
        QTest::newRow("refused twice, left alone")
            << s1024 << QList<QSize>{} << dr1280x1024 << QList<QSize>{s1280, s800} << QList<QSize>{};
        // Nothing lies below 640x480, so the fallback is the screen's own size, which is offered
        // and kept.
        QTest::newRow("below 640x480 is the screen's own size")
            << s640 << QList<QSize>{s640} << dr1024x768 << QList<QSize>{s1024, s640} << QList<QSize>{s640};
        QTest::newRow("drError is the screen's own size")
            << odd << QList<QSize>{odd} << drError << QList<QSize>{odd} << QList<QSize>{odd};
    }
    void setsTheResolution()
    {
        QFETCH(QSize, screen);
        QFETCH(QList<QSize>, offered);
        QFETCH(TDisplayResolution, target);
        QFETCH(QList<QSize>, expectTested);
        QFETCH(QList<QSize>, expectKept);
        fake->size = screen;
        fake->offered = offered;
        // A depth other than any default, so the loop below shows the requests copy the depth in
        // force.
        fake->depth = 16;

        TCoolDesktop desktop;
        desktop.setDisplayResolution(target);

        QCOMPARE(sizesOf(fake->tested), expectTested);
        QCOMPARE(sizesOf(fake->appliedAndKept), expectKept);
        // setDisplayResolution only ever keeps modes; the temporary path belongs to
        // SwitchTo800x600.
        QVERIFY(fake->appliedTemporary.isEmpty());
        // Every request keeps the colour depth in force and asks for 75 Hz.
        for (const display::DisplayMode &mode : fake->tested) {
            QCOMPARE(mode.bitsPerPixel, 16);
            QCOMPARE(mode.refreshHz, 75);
        }
    }

    // Nothing is offered, so the one tested mode is refused, and 1280x800 maps to no resolution to
    // fall back to. The call throws after a single test and keeps nothing.
    void refusedAtAnUnknownSizeStopsWithTheMessage()
    {
        fake->size = QSize(1280, 800);
        TCoolDesktop desktop;
        QVERIFY_THROWS_EXCEPTION(tk::EDisplayError, desktop.setDisplayResolution(dr1024x768));
        QCOMPARE(fake->tested.size(), 1);
        QVERIFY(fake->appliedAndKept.isEmpty());
    }

    void requestsTheDisplayFrequency()
    {
        fake->offered = {QSize(1024, 768)};
        TCoolDesktop desktop;
        // Until it is set, the requested frequency is 75.
        QCOMPARE(desktop.DisplayFrequency(), 75);
        desktop.setDisplayFrequency(60);
        desktop.setDisplayResolution(dr1024x768);
        // value(0) yields a default mode when nothing was kept, so an empty list fails the
        // comparison instead of crashing.
        QCOMPARE(fake->appliedAndKept.value(0).refreshHz, 60);
    }

    void switchesTo800x600ForTheRunOnly_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<bool>("applyWorks");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<int>("applies");
        QTest::newRow("offered") << true << true << true << 1;
        // A refused test stops before any apply; in the "apply fails" row the apply is still
        // attempted once.
        QTest::newRow("refused: nothing applied") << false << true << false << 0;
        QTest::newRow("apply fails") << true << false << false << 1;
    }
    void switchesTo800x600ForTheRunOnly()
    {
        QFETCH(bool, offered);
        QFETCH(bool, applyWorks);
        QFETCH(bool, expected);
        QFETCH(int, applies);
        if (offered)
            fake->offered = {QSize(800, 600)};
        fake->applyWorks = applyWorks;

        QCOMPARE(SwitchTo800x600(), expected);

        QCOMPARE(fake->tested.size(), 1);
        const display::DisplayMode mode = fake->tested.first();
        QCOMPARE(QSize(mode.width, mode.height), QSize(800, 600));
        QCOMPARE(mode.bitsPerPixel, 16);
        // The run-only switch asks for rate 0, unlike the 75 Hz requested by setDisplayResolution.
        QCOMPARE(mode.refreshHz, 0);
        QCOMPARE(fake->appliedTemporary.size(), applies);
        QVERIFY(fake->appliedAndKept.isEmpty()); // never kept
    }

    void restoreReportsItsResult()
    {
        fake->offered = {QSize(800, 600)};
        QVERIFY(SwitchTo800x600());
        // 0 means the restore worked; the fake's size goes back to 1280x1024 from the 800x600 the
        // switch applied.
        QCOMPARE(RestoreDisplayMode(), 0);
        QCOMPARE(fake->size, QSize(1280, 1024));
        fake->applyWorks = false;
        // With applying made to fail, the restore reports a non-zero result.
        QVERIFY(RestoreDisplayMode() != 0);
    }

    // Off X11 nothing can be switched; the size comes from Qt's screen.
    void offX11NothingSwitches()
    {
        // create() checks the platform, so this test passes only when not run under xcb.
        std::unique_ptr<display::DisplayModeService> service = display::DisplayModes::create();
        QVERIFY(dynamic_cast<display::NullDisplayModes *>(service.get()));
        QVERIFY(!service->testMode({800, 600, 16, 0}));
        QVERIFY(!service->applyTemporary({800, 600, 16, 0}));
        QVERIFY(!service->applyAndKeep({800, 600, 16, 0}));
        QVERIFY(!service->restoreKept());
        QCOMPARE(service->currentSize(), QGuiApplication::primaryScreen()->size());
        QCOMPARE(service->currentDepth(), QGuiApplication::primaryScreen()->depth());
    }
};

QTEST_MAIN(TestDisplayControl)
#include "test_display_control.moc"
