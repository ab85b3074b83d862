// Picture control: loading by extension, and failed loads that keep the
// previous picture.
#include "toolkit/Image.h"
#include "toolkit/base/Exception.h"
#include "toolkit/pictures/PictureCache.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <sys/stat.h>
#include <unistd.h>

// Every test runs with the temporary folder as the current directory, which initTestCase sets up.
// Backslash literals such as "picture\\good.jpg" are therefore resolved against it.
class TestImage : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // The working directory from before initTestCase; cleanupTestCase restores it.
    QString m_oldDir;

    // Writes raw bytes under picture/, creating the folder first; used for files that no image
    // writer would produce.
    void write(const QString &name, const QByteArray &data)
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("picture"));
        QFile file(m_dir.path() + QStringLiteral("/picture/") + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_oldDir = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        QImage good(30, 20, QImage::Format_RGB32);
        good.fill(Qt::red);
        QDir().mkpath(QStringLiteral("picture"));
        QVERIFY(good.save(QStringLiteral("picture/good.jpg"), "JPEG"));
        // The same 30x20 picture is saved as BMP under an upper-case name.
        // loadsByExtensionInAnyCase reaches it through "Picture\\good.bmp", which differs in case
        // in both the folder and the file name.
        QVERIFY(good.save(QStringLiteral("picture/GOOD.BMP"), "BMP"));
        // Text under a .jpg name; loading it is expected to fail with libjpeg's JERR_NO_SOI code.
        write(QStringLiteral("text.jpg"), "this is no picture at all");
        // Bytes written under a .bmp name for the "png named bmp" row, which expects the message
        // "Bitmap image is not valid".
        write(QStringLiteral("png.bmp"), QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    }
    void cleanupTestCase() { QDir::setCurrent(m_oldDir); }

    void failedLoadKeepsPicture_data()
    {
        QTest::addColumn<QString>("literal");
        QTest::addColumn<QString>("message");
        // The message repeats the literal exactly as it was passed, backslash included.
        QTest::newRow("missing") << "picture\\t1.jpg"
                                 << "Cannot open file picture\\t1.jpg";
        // The expected text is built from the build's own jerror.h constant, so it matches
        // whichever libjpeg is linked.
        QTest::newRow("not a jpeg") << "picture\\text.jpg" << QStringLiteral("JPEG error #%1").arg(int(JERR_NO_SOI));
        QTest::newRow("png named bmp") << "picture\\png.bmp"
                                       << "Bitmap image is not valid";
    }
    void failedLoadKeepsPicture()
    {
        QFETCH(QString, literal);
        QFETCH(QString, message);
        tk::TImage image(nullptr);
        image.LoadFromFile(QStringLiteral("picture\\good.jpg"));
        // Saved so that the picture can be compared after the failed load; an equal image shows
        // the failure left the earlier picture in place.
        const QImage before = image.Picture();
        QVERIFY(!before.isNull());
        try {
            image.LoadFromFile(literal);
            // Reached only if LoadFromFile returned normally instead of throwing.
            QFAIL("the load should have failed");
        } catch (const tk::Exception &e) {
            QCOMPARE(e.Message(), message);
        }
        QCOMPARE(image.Picture(), before);
    }

    // Names copied from Windows media match regardless of letter case.
    void loadsByExtensionInAnyCase()
    {
        tk::TImage image(nullptr);
        image.LoadFromFile(QStringLiteral("Picture\\good.bmp"));
        QCOMPARE(image.Picture().size(), QSize(30, 20));
    }

    // A course folder named in a Windows code page (no valid UTF-8): hover and
    // album pictures (relative to the current directory) and the player's
    // panel (start directory + "\Web\panel.bmp") are found under it.
    void nonUtf8CourseRoot()
    {
        // The folder name is built as bytes and created with ::mkdir, so these non-UTF-8 bytes
        // reach the file system exactly as written.
        const QByteArray root = QFile::encodeName(m_dir.path()) + "/\xCA\xF3\xF0\xF1";
        for (const QByteArray &folder : {QByteArray(), QByteArray("/picture"), QByteArray("/WEB")})
            QCOMPARE(::mkdir(QByteArray(root + folder).constData(), 0700), 0);
        // Uses fopen with the byte path for the same reason: the target lies under the byte-named
        // folder.
        const auto copy = [](const QString &from, const QByteArray &to) {
            QFile source(from);
            QVERIFY(source.open(QIODevice::ReadOnly));
            const QByteArray bytes = source.readAll();
            FILE *file = std::fopen(to.constData(), "wb");
            QVERIFY(file);
            QCOMPARE(std::fwrite(bytes.constData(), 1, size_t(bytes.size()), file), size_t(bytes.size()));
            std::fclose(file);
        };
        // The names on disk differ in case from the literals used below (T1.JPG against t1.jpg,
        // WEB/Panel.bmp against \Web\panel.bmp), so each lookup must ignore case under the
        // byte-named root.
        copy(QStringLiteral("picture/good.jpg"), root + "/picture/T1.JPG");
        copy(QStringLiteral("picture/GOOD.BMP"), root + "/picture/1.bmp");
        copy(QStringLiteral("picture/GOOD.BMP"), root + "/WEB/Panel.bmp");
        // Makes the byte-named root the current directory, so the relative literals below resolve
        // under it.
        QCOMPARE(::chdir(root.constData()), 0);

        tk::TImage image(nullptr);
        QStringList loaded;
        // Failures are collected into loaded instead of failing at once, so the current directory
        // is restored before any comparison can end the test.
        try {
            for (const char *literal : {"picture\\t1.jpg", "picture\\1.bmp"}) {
                image.Clear();
                image.LoadFromFile(QString::fromLatin1(literal));
                loaded << QStringLiteral("%1x%2").arg(image.Picture().width()).arg(image.Picture().height());
            }
            image.Clear();
            // The two-argument form joins the start directory and a backslash tail, as the
            // player's panel is found.
            image.LoadFromFile(tk::Path::CurrentDir(), QStringLiteral("\\Web\\panel.bmp"));
            loaded << QStringLiteral("%1x%2").arg(image.Picture().width()).arg(image.Picture().height());
        } catch (const tk::Exception &e) {
            loaded << e.Message();
        }
        // Must come before the QCOMPARE: a failing comparison returns at once and would leave
        // later tests running under the byte-named root.
        QDir::setCurrent(m_dir.path());
        QCOMPARE(loaded, QStringList({"30x20", "30x20", "30x20"}));
    }

    // A hover picture loaded at every move is decoded once per version of its
    // file, and a replaced file shows at the next move.
    void samePictureDecodedOncePerVersion()
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(QStringLiteral("picture/hover.bmp"), "BMP"));
        tk::TImage image(nullptr);
        // The counter of the shared ContentPictures cache is read as a difference, because earlier
        // tests may already have decoded pictures.
        const int before = tk::ContentPictures().Decodes();
        for (int move = 0; move < 3; ++move)
            image.LoadFromFile(QStringLiteral("picture\\hover.bmp"));
        QCOMPARE(tk::ContentPictures().Decodes() - before, 1);

        picture.fill(Qt::blue);
        // The file is removed and saved anew so that it is a new version; the blue pixel then
        // shows that the cache decoded it again rather than reusing the red one.
        QVERIFY(QFile::remove(QStringLiteral("picture/hover.bmp")));
        QVERIFY(picture.save(QStringLiteral("picture/hover.bmp"), "BMP"));
        image.LoadFromFile(QStringLiteral("picture\\hover.bmp"));
        QCOMPARE(image.Picture().pixel(3, 3), qRgb(0, 0, 255));
    }

    void autoSizeFollowsPicture()
    {
        tk::TImage image(nullptr);
        image.SetAutoSize(true);
        // The explicit 5x5 size is overridden by the load: with auto size on, the control takes
        // the picture's 30x20.
        image.resize(5, 5);
        image.LoadFromFile(QStringLiteral("picture\\good.jpg"));
        QCOMPARE(image.size(), QSize(30, 20));
        image.Clear();
        QVERIFY(!image.HasPicture());
    }
};

QTEST_MAIN(TestImage)
#include "test_image.moc"
