// Photo album: categories, thumbnails and the large picture driven by mouse
// clicks routed by position, over a content folder of fifteen small bitmaps
// of distinct colours.
#include "app/startup/Startup.h"
#include "screens/Unit3.h"
#include "screens/Unit5.h"
#include "tests/support/TestApp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Points inside the controls, in client pixels.
const QPoint kLabel[6] = {{}, {60, 145}, {60, 199}, {60, 253}, {60, 308}, {60, 364}};
// Index 0 is left empty in both tables so that the number in a step such as "I3" indexes them
// directly; images 1 to 3 are the thumbnails and 4 is the large picture that shown(Form5->Image4)
// reads.
const QPoint kImage[5] = {{}, {186, 491}, {408, 491}, {614, 491}, {596, 236}};
// kBackground and kTitle are the two points that backButtonColour expects to turn "Назад" yellow
// again, as opposed to the labels and pictures.
const QPoint kBack(762, 24), kBackground(450, 380), kTitle(400, 75);

QColor colourOf(int file)
{
    // Red rises and blue falls by 16 per file, so files 1 to 15 get distinct colours: file 1 is
    // (16,100,239) and file 15 is (240,100,15), which stays within 0..255.
    return QColor(file * 16, 100, 255 - file * 16);
}

QImage bitmap(QColor colour)
{
    // The fill is uniform, so any pixel of the picture names its file, whichever point shown()
    // samples.
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The number of the file a picture control shows, 0 when it is empty.
int shown(const tk::TImage *image)
{
    if (!image->HasPicture())
        return 0;
    // The point (2,2) lies inside the 8x6 source picture; a colour that matches no file falls
    // through to -1, which keeps a foreign picture apart from an empty control (0).
    const QColor colour = image->Picture().pixelColor(2, 2);
    for (int file = 1; file <= 15; ++file)
        if (colourOf(file) == colour)
            return file;
    return -1;
}

} // namespace

// The content folder is built once for all tests, while each test function gets a fresh TestApp
// and screens through init() and cleanup(), so no row inherits album state from another.
class TestAlbum : public QObject {
    Q_OBJECT
    QTemporaryDir m_content;
    QString m_oldDir;
    std::unique_ptr<TestApp> m_app;

    QString picturePath(int file) const { return m_content.path() + QStringLiteral("/picture/%1.bmp").arg(file); }
    // Events go to Form5's window in client coordinates, so the form routes each one to whichever
    // control lies under the point.
    void moveTo(QPoint p) { QTest::mouseMove(Form5->windowHandle(), p); }
    void clickAt(QPoint p) { QTest::mouseClick(Form5->windowHandle(), Qt::LeftButton, {}, p); }

    // "L2 I1 I4": category label 2, thumbnail 1, large picture.
    void run(const QString &steps)
    {
        // Any step not starting with 'L' is taken as a picture: "L2 I1" clicks kLabel[2] and then
        // kImage[1].
        for (const QString &step : steps.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const int n = step.mid(1).toInt();
            clickAt(step.startsWith(QLatin1Char('L')) ? kLabel[n] : kImage[n]);
        }
    }
    QString thumbnails() const
    {
        // The result reads as "a b c" for Image1..Image3, with 0 for an empty thumbnail.
        return QStringLiteral("%1 %2 %3").arg(shown(Form5->Image1)).arg(shown(Form5->Image2)).arg(shown(Form5->Image3));
    }
    QString tags() const
    {
        QString s;
        // The five Tags are concatenated, so "01000" means only label 2, the current category,
        // carries a nonzero Tag.
        for (const tk::TLabel *label : {Form5->Label1, Form5->Label2, Form5->Label3, Form5->Label4, Form5->Label5})
            s += QString::number(label->Tag);
        return s;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_oldDir = QDir::currentPath();
        QDir(m_content.path()).mkpath(QStringLiteral("picture"));
        for (int file = 1; file <= 15; ++file)
            QVERIFY(bitmap(colourOf(file)).save(picturePath(file), "BMP"));
        // Making the folder current lets the relative "picture\N.bmp" paths that the messages show
        // resolve into the generated bitmaps.
        QDir::setCurrent(m_content.path());
    }
    void cleanupTestCase() { QDir::setCurrent(m_oldDir); }
    void init()
    {
        m_app = std::make_unique<TestApp>();
        CreateScreens(m_app->app);
        Form5->Show();
        // Clicks are routed through the window, so it has to be exposed before any step runs.
        QVERIFY(QTest::qWaitForWindowExposed(Form5));
    }
    void cleanup() { m_app.reset(); }

    void clicks_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("thumbs");
        QTest::addColumn<int>("large");
        QTest::addColumn<QString>("tags");
        // With no category chosen, clicks on the thumbnails and on the large picture change
        // nothing.
        QTest::newRow("nothing chosen") << "I1 I2 I3 I4"
                                        << "0 0 0" << 0 << "00000";
        // Each category label loads a fixed triple (label 1: 13-15, 2: 1-3, 3: 4-6, 4: 10-12, 5:
        // 7-9), and thumbnail k puts the k-th file of that triple into the large picture.
        QTest::newRow("Исторические") << "L1 I1"
                                      << "13 14 15" << 13 << "10000";
        QTest::newRow("Природные") << "L2 I2"
                                   << "1 2 3" << 2 << "01000";
        QTest::newRow("Культурные") << "L3 I3"
                                    << "4 5 6" << 6 << "00100";
        QTest::newRow("Спортивно - рекреационные") << "L4 I2"
                                                   << "10 11 12" << 11 << "00010";
        QTest::newRow("Развлекательные") << "L5 I1"
                                         << "7 8 9" << 7 << "00001";
        // Switching category reloads the thumbnails and moves the Tag, but leaves the large
        // picture as it was.
        QTest::newRow("switch keeps large") << "L2 I2 L1"
                                            << "13 14 15" << 2 << "10000";
        QTest::newRow("then new category") << "L2 I2 L1 I3"
                                           << "13 14 15" << 15 << "10000";
        QTest::newRow("same category again") << "L3 I1 L3"
                                             << "4 5 6" << 4 << "00100";
        // A click on the large picture (I4) empties it and leaves the thumbnails alone.
        QTest::newRow("clear") << "L5 I3 I4"
                               << "7 8 9" << 0 << "00001";
        QTest::newRow("show after clear") << "L5 I3 I4 I2"
                                          << "7 8 9" << 8 << "00001";
    }
    void clicks()
    {
        QFETCH(QString, steps);
        QFETCH(QString, thumbs);
        QFETCH(int, large);
        QFETCH(QString, tags);
        run(steps);
        QCOMPARE(thumbnails(), thumbs);
        QCOMPARE(shown(Form5->Image4), large);
        QCOMPARE(this->tags(), tags);
        // Messages collects any error the program reports, and none is expected here.
        QVERIFY(m_app->Messages.isEmpty());
    }

    // Nothing is cached: a category click and a thumbnail click both read the
    // file again, the latter without copying the thumbnail.
    void picturesReadAgainFromDisk()
    {
        run(QStringLiteral("L2 I1"));
        // Files 1 and 2 are overwritten after they were loaded; I2 then shows 14 while thumbnail 2
        // still shows 2, so the large picture came from disk.
        QVERIFY(bitmap(colourOf(15)).save(picturePath(1), "BMP"));
        QVERIFY(bitmap(colourOf(14)).save(picturePath(2), "BMP"));
        run(QStringLiteral("I2"));
        QCOMPARE(shown(Form5->Image4), 14);
        QCOMPARE(thumbnails(), QStringLiteral("1 2 3"));
        run(QStringLiteral("L2"));
        // The originals are written back for later tests; the check below still sees 15 and 14
        // because the pictures were already loaded by the L2 click.
        QVERIFY(bitmap(colourOf(1)).save(picturePath(1), "BMP"));
        QVERIFY(bitmap(colourOf(2)).save(picturePath(2), "BMP"));
        QCOMPARE(thumbnails(), QStringLiteral("15 14 3"));
        QCOMPARE(shown(Form5->Image4), 14);
    }

    // Empty picture places show the black background; a picture is
    // stretched over its whole square.
    void picturesFillTheirSquares()
    {
        const QRect thumb = Form5->Image1->geometry();
        // Before any category is chosen, (75,75) inside the thumbnail shows black.
        QCOMPARE(Form5->grab(thumb).toImage().pixelColor(75, 75), QColor(Qt::black));
        run(QStringLiteral("L2 I3"));
        for (const tk::TImage *image : {Form5->Image1, Form5->Image4}) {
            const QImage shot = Form5->grab(image->geometry()).toImage();
            // After "L2 I3", Image1 holds file 1 and Image4 holds file 3; opposite corner pixels
            // matching the colour show the picture was stretched.
            const QColor expected = colourOf(image == Form5->Image1 ? 1 : 3);
            QCOMPARE(shot.pixelColor(0, 0), expected);
            QCOMPARE(shot.pixelColor(shot.width() - 1, shot.height() - 1), expected);
        }
    }

    // A bad middle file stops the category click there: the left thumbnail
    // has the new picture, the others keep theirs, the category is switched.
    void badMiddleFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // empty: the file is missing
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << QByteArray() << "Cannot open file picture\\2.bmp.";
        QTest::newRow("not a bitmap") << QByteArray("BM not really") << "Bitmap image is not valid.";
    }
    void badMiddleFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        run(QStringLiteral("L3 I2"));
        const QString path = picturePath(2);
        // The good file is set aside instead of deleted so that the end of the test can put it
        // back.
        QVERIFY(QFile::rename(path, path + QStringLiteral(".off")));
        if (!content.isEmpty()) {
            QFile bad(path);
            QVERIFY(bad.open(QIODevice::WriteOnly));
            bad.write(content);
        }
        // L3 had loaded 4 5 6; L2 loads file 1 and then fails on file 2, which gives "1 5 6" with
        // the tag already moved to label 2.
        run(QStringLiteral("L2"));
        QCOMPARE(m_app->Messages, QStringList{message});
        QCOMPARE(thumbnails(), QStringLiteral("1 5 6"));
        QCOMPARE(tags(), QStringLiteral("01000"));
        // I2 reads file 2 again and fails with a second message, so the large picture keeps the 5
        // set by the earlier "L3 I2".
        run(QStringLiteral("I2")); // the large picture keeps its own
        QCOMPARE(shown(Form5->Image4), 5);
        QCOMPARE(m_app->Messages.size(), 2);
        run(QStringLiteral("I1"));
        QCOMPARE(shown(Form5->Image4), 1);
        // The bad or missing file is removed first, because the rename back fails if the target
        // exists.
        QFile::remove(path);
        QVERIFY(QFile::rename(path + QStringLiteral(".off"), path));
    }

    // "Назад" turns white on the button and yellow only over the bare
    // background; the title lets moves through, labels and pictures do not.
    void backButtonColour_data()
    {
        QTest::addColumn<QPoint>("after");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("button") << kBack << QColor(Qt::white);
        QTest::newRow("background") << kBackground << QColor(Qt::yellow);
        QTest::newRow("title") << kTitle << QColor(Qt::yellow);
        QTest::newRow("label") << kLabel[4] << QColor(Qt::white);
        QTest::newRow("empty picture") << kImage[4] << QColor(Qt::white);
    }
    void backButtonColour()
    {
        QFETCH(QPoint, after);
        QFETCH(QColor, colour);
        // Starting over the background makes the button yellow, and the move onto the button turns
        // it white, so the final colour depends only on `after`.
        moveTo(kBackground);
        QCOMPARE(Form5->SpeedButton1->FontColor(), QColor(Qt::yellow));
        moveTo(kBack);
        moveTo(after);
        QCOMPARE(Form5->SpeedButton1->FontColor(), colour);
    }

    void leaving_data()
    {
        QTest::addColumn<bool>("systemClose");
        QTest::newRow("Назад") << false;
        QTest::newRow("window system close") << true;
    }
    // Either way out goes to the title screen, and coming back shows the
    // album exactly as it was left, "Назад" still white.
    void leaving()
    {
        QFETCH(bool, systemClose);
        run(QStringLiteral("L4 I3"));
        moveTo(kBack);
        if (systemClose)
            Form5->close();
        else
            clickAt(kBack);
        QVERIFY(!Form5->isVisible());
        QVERIFY(Form3->isVisible());

        // Panel2Click on the title screen reopens the album, which has to show the state left by
        // "L4 I3".
        Form3->Panel2Click();
        QVERIFY(Form5->isVisible());
        QCOMPARE(thumbnails(), QStringLiteral("10 11 12"));
        QCOMPARE(shown(Form5->Image4), 12);
        QCOMPARE(tags(), QStringLiteral("00010"));
        QCOMPARE(Form5->SpeedButton1->FontColor(), QColor(Qt::white));
        moveTo(kBackground);
        QCOMPARE(Form5->SpeedButton1->FontColor(), QColor(Qt::yellow));
    }
};

QTEST_MAIN(TestAlbum)
#include "test_album.moc"
