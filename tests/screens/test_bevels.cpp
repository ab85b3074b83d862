// The panels' bevels, to the pixel: the outer bevel starts at the panel's
// very edge on all four sides, then comes the border in the face colour, then
// the inner bevel. Read on the screens' own panels, drawn without their
// children, along the middle row and column.
#include "app/startup/Startup.h"
#include "screens/UBrouser.h"
#include "screens/Unit2.h"
#include "screens/Unit3.h"
#include "screens/Unit4.h"
#include "tests/support/TestApp.h"

#include <QTest>

namespace {

// One letter per pixel: L light (white), D dark (shadow), F the face colour.
char kindOf(QRgb pixel, QColor face)
{
    if (pixel == face.rgb())
        return 'F';
    if (pixel == qRgb(255, 255, 255))
        return 'L';
    return qGray(pixel) < 200 ? 'D' : '?';
}

QString run(const QImage &image, QPoint from, QPoint step, int count, QColor face)
{
    QString letters;
    for (QPoint p = from; letters.size() < count; p += step)
        letters += QLatin1Char(kindOf(image.pixel(p), face));
    return letters;
}

tk::TPanel *makePlainPanel(QSize size)
{
    static QWidget holder;
    auto *panel = new tk::TPanel(&holder);
    panel->resize(size);
    panel->SetColor(QColor(189, 122, 55));
    return panel;
}

} // namespace

class TestBevels : public QObject {
    Q_OBJECT
    TestApp *t = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        t = new TestApp;
        CreateScreens(t->app);
        t->app.CreatePendingForms();
    }
    void cleanupTestCase() { delete t; }

    void edges_data()
    {
        QTest::addColumn<tk::TPanel *>("panel");
        QTest::addColumn<QSize>("size");
        // From the left (and top) edge inwards, and from the right (and bottom).
        QTest::addColumn<QString>("fromLeft");
        QTest::addColumn<QString>("fromRight");

        QTest::newRow("raised, 1: title screen's album button") << Form3->Panel2 << QSize(127, 47) << "LF"
                                                                << "DF";
        QTest::newRow("raised, 2: player's video panel") << player->Panel1 << QSize(420, 315) << "LLF"
                                                         << "DDF";
        QTest::newRow("lowered, 2: title screen's thumbnail frame") << Form3->Panel1 << QSize(83, 77) << "DDF"
                                                                    << "LLF";
        QTest::newRow("raised and lowered, 2: page window") << frmBrowser->Panel1 << QSize(800, 569) << "LLDDF"
                                                            << "DDLLF";
        QTest::newRow("raised and lowered, 2: glossary's browser frame")
            << Form2->Panel1 << Form2->Panel1->size() << "LLDDF"
            << "DDLLF";
        QTest::newRow("raised and lowered, 1: glossary's inner frame")
            << Form2->Panel3 << Form2->Panel3->size() << "LDF"
            << "DLF";
        QTest::newRow("space and lowered, 2: glossary's letter panel")
            << Form2->Panel2 << Form2->Panel2->size() << "FFDDF"
            << "FFLLF";

        tk::TPanel *bordered = makePlainPanel(QSize(60, 40));
        bordered->SetBevels(tk::BevelStyle::Raised, tk::BevelStyle::Lowered, 2);
        bordered->SetBorderWidth(1);
        QTest::newRow("raised and lowered, 2, border 1") << bordered << QSize(60, 40) << "LLFDDF"
                                                         << "DDFLLF";
    }
    void edges()
    {
        QFETCH(tk::TPanel *, panel);
        QFETCH(QSize, size);
        QFETCH(QString, fromLeft);
        QFETCH(QString, fromRight);
        QVERIFY(size.width() > 2 * fromLeft.size() && size.height() > 2 * fromLeft.size());
        panel->resize(size);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::magenta);
        panel->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        const int n = fromLeft.size();
        const QColor face = image.pixelColor(n - 1, n - 1); // inside every ring
        const int midX = size.width() / 2, midY = size.height() / 2;
        const int right = size.width() - 1, bottom = size.height() - 1;
        QCOMPARE(run(image, {0, midY}, {1, 0}, n, face), fromLeft);
        QCOMPARE(run(image, {midX, 0}, {0, 1}, n, face), fromLeft);
        QCOMPARE(run(image, {right, midY}, {-1, 0}, n, face), fromRight);
        QCOMPARE(run(image, {midX, bottom}, {0, -1}, n, face), fromRight);
        // The corners where the two colours meet belong to the bottom and
        // right of the outer ring.
        QCOMPARE(run(image, {right, 0}, {-1, 1}, 1, face), fromRight.left(1));
        QCOMPARE(run(image, {0, bottom}, {1, -1}, 1, face), fromRight.left(1));
    }
};

QTEST_MAIN(TestBevels)
#include "test_bevels.moc"
