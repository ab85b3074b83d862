// The built-in pictures are compiled in, each with the format and size the
// screens place it by, and the thumbnail is a real looping animation.
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtTest>

// Each test reads the pictures from the Qt resource system under :/assets/, as the screens do, so
// a picture that is missing from the build fails here.
class TestBuiltinAssets : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void pictureHasFormatAndSize_data();
    void pictureHasFormatAndSize();
    void playerSkinIs24BitBitmap();
    void thumbnailLoopsEightFramesWithTransparency();
};

// Each row names a resource, the format name QImageReader reports for it and its size in pixels.
void TestBuiltinAssets::pictureHasFormatAndSize_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QSize>("size");
    // 800 by 600 matches the title screen's client size, which the background fills.
    QTest::newRow("title background") << "title_background.jpg" << QByteArray("jpeg") << QSize(800, 600);
    QTest::newRow("title arrow") << "title_arrow.jpg" << QByteArray("jpeg") << QSize(49, 42);
    QTest::newRow("thumbnail") << "video_thumbnail.gif" << QByteArray("gif") << QSize(80, 73);
    QTest::newRow("menu background") << "menu_background.jpg" << QByteArray("jpeg") << QSize(800, 600);
    // Each highlight is shown at its rectangle's corner at its natural size.
    QTest::newRow("module 1") << "menu_module1.jpg" << QByteArray("jpeg") << QSize(161, 61);
    QTest::newRow("module 2") << "menu_module2.jpg" << QByteArray("jpeg") << QSize(233, 63);
    QTest::newRow("module 3") << "menu_module3.jpg" << QByteArray("jpeg") << QSize(284, 62);
    QTest::newRow("module 4") << "menu_module4.jpg" << QByteArray("jpeg") << QSize(258, 64);
    QTest::newRow("module 5") << "menu_module5.jpg" << QByteArray("jpeg") << QSize(216, 64);
    QTest::newRow("module 6") << "menu_module6.jpg" << QByteArray("jpeg") << QSize(223, 45);
    // Matches the 500 by 429 bounds the player gives its auto-sized skin image.
    QTest::newRow("player skin") << "player_skin.bmp" << QByteArray("bmp") << QSize(500, 429);
    QTest::newRow("door") << "toolbar_door.png" << QByteArray("png") << QSize(16, 16);
    QTest::newRow("closed book") << "toolbar_book_closed.png" << QByteArray("png") << QSize(16, 16);
    QTest::newRow("open book") << "toolbar_book_open.png" << QByteArray("png") << QSize(16, 16);
    QTest::newRow("icon 256") << "coursebook_256.png" << QByteArray("png") << QSize(256, 256);
    QTest::newRow("icon 48") << "coursebook_48.png" << QByteArray("png") << QSize(48, 48);
}

void TestBuiltinAssets::pictureHasFormatAndSize()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, format);
    QFETCH(QSize, size);
    // Sniff the content, not the extension: a PNG renamed .jpg must fail here.
    QImageReader reader(QStringLiteral(":/assets/") + name);
    reader.setDecideFormatFromContent(true);
    // The reader's error text is shown on failure, so a missing resource and an undecodable one
    // give different messages.
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    // Format names are compared as QImageReader gives them, lower case and "jpeg" rather than
    // "jpg".
    QCOMPARE(reader.format(), format);
    const QImage image = reader.read();
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), size);
}

void TestBuiltinAssets::playerSkinIs24BitBitmap()
{
    QFile file(QStringLiteral(":/assets/player_skin.bmp"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // BMP keeps the two-byte "BM" mark at the start and the bits per pixel as a little-endian
    // 16-bit value at offset 28, inside the first 30 bytes.
    const QByteArray header = file.read(30);
    QCOMPARE(header.left(2), QByteArray("BM"));
    // The bytes 0x18 then 0x00 give 24.
    const int bitsPerPixel = quint8(header[28]) | (quint8(header[29]) << 8);
    QCOMPARE(bitsPerPixel, 24);
}

void TestBuiltinAssets::thumbnailLoopsEightFramesWithTransparency()
{
    QImageReader reader(QStringLiteral(":/assets/video_thumbnail.gif"));
    QVERIFY(reader.supportsAnimation());
    // Exactly 8 frames; a ninth read would fail.
    QCOMPARE(reader.imageCount(), 8);
    QCOMPARE(reader.loopCount(), -1); // for ever
    QList<QImage> frames;
    for (int i = 0; i < 8; ++i) {
        frames.append(reader.read());
        QVERIFY2(!frames.last().isNull(), qPrintable(reader.errorString()));
        // Every frame waits 200 ms before the next, so one loop of 8 frames lasts 1.6 seconds.
        QCOMPARE(reader.nextImageDelay(), 200);
    }
    QVERIFY(frames.first().hasAlphaChannel());
    QCOMPARE(qAlpha(frames.first().pixel(0, 0)), 0); // rounded corner of the film
    QVERIFY(frames.first() != frames.last());        // something moves
}

// Decoding from resources needs no windows, so a core application is enough.
QTEST_GUILESS_MAIN(TestBuiltinAssets)
#include "test_builtin_assets.moc"
