// The media device and the files it is given: when Qt Multimedia comes into
// the process, a module that cannot be loaded, files that are not regular,
// damaged videos, and a course folder whose name is not valid UTF-8.
#include "MediaFixture.h"
#include "MediaTestSupport.h"
#include "toolkit/base/Exception.h"
#include "toolkit/media/MediaErrors.h"
#include "toolkit/media/MediaModule.h"
#include "toolkit/media/MediaPlayer.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using tk::TMediaPlayer;
namespace Errors = tk::MediaErrors;

class TestMediaFiles : public MediaFixture {
    Q_OBJECT

private Q_SLOTS:
    // Qt Multimedia comes into the process with the first file opened, not
    // with the device (the player screen makes its device at start-up).
    void multimediaComesWithTheFirstOpen()
    {
        const auto multimediaLoaded = [] {
            QFile maps(QStringLiteral("/proc/self/maps"));
            return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Multimedia.so");
        };
        TMediaPlayer player;
        player.setDisplay(m_panel);
        QVERIFY(!multimediaLoaded());
        openClip(player);
        QVERIFY(multimediaLoaded());
    }

    // A module that is missing or broken is a clear device error at Open,
    // each time, and the device stays closed.
    void moduleThatCannotBeLoaded()
    {
        QFile notAModule(pathOf(QStringLiteral("coursebook-media.so")));
        QVERIFY(notAModule.open(QIODevice::WriteOnly));
        notAModule.write("not a module\n");
        notAModule.close();
        for (const QString &modulePath : {pathOf(QStringLiteral("missing.so")), notAModule.fileName()}) {
            tk::SetMediaModuleLoader([modulePath] { return tk::LoadMediaModule(modulePath); });
            TMediaPlayer player;
            player.setFileName(m_clip);
            for (int attempt = 0; attempt < 2; ++attempt) {
                const QString error = errorOf([&] { player.Open(); });
                QVERIFY2(error.startsWith(QStringLiteral("The media device could not be loaded: "))
                             && error.contains(modulePath),
                         qPrintable(error));
                QVERIFY(!player.isOpen());
            }
        }
        tk::SetMediaModuleLoader([] { return tk::LoadMediaModule(QStringLiteral(COURSEBOOK_MEDIA_MODULE)); });
    }

    void openFailures_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("error");
        QTest::newRow("missing file") << "missing.avi" << Errors::FileNotFound;
        QTest::newRow("folder named .avi") << "folder.avi" << Errors::FileNotFound;
        QTest::newRow("FIFO named .avi") << "fifo.avi" << Errors::FileNotFound;
        QTest::newRow("link to /dev/zero") << "zero.avi" << Errors::FileNotFound;
        QTest::newRow("dangling link") << "dangling.avi" << Errors::FileNotFound;
        QTest::newRow("text file named .avi") << "text.avi" << Errors::CannotPlay;
        QTest::newRow("empty file named .avi") << "empty.avi" << Errors::CannotPlay;
        QTest::newRow("unknown extension") << "mjpeg.xyz" << Errors::UnknownExtension;
        QTest::newRow("no extension") << "mjpeg" << Errors::UnknownExtension;
    }

    // A failed Open leaves no device open, even where one was open before it;
    // only regular files are opened, and nothing blocks on a special file.
    void openFailures()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, error);
        QDir(m_dir.path()).mkpath(QStringLiteral("folder.avi"));
        ::mkfifo(QFile::encodeName(pathOf(QStringLiteral("fifo.avi"))).constData(), 0644);
        QFile::link(QStringLiteral("/dev/zero"), pathOf(QStringLiteral("zero.avi")));
        QFile::link(pathOf(QStringLiteral("nothing.avi")), pathOf(QStringLiteral("dangling.avi")));
        QFile text(pathOf(QStringLiteral("text.avi")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("This is not a video.\n");
        text.close();
        QFile(pathOf(QStringLiteral("empty.avi"))).open(QIODevice::WriteOnly);
        QFile::copy(m_clip, pathOf(QStringLiteral("mjpeg.xyz")));
        QFile::copy(m_clip, pathOf(QStringLiteral("mjpeg")));

        TMediaPlayer player;
        openClip(player);
        player.setFileName(pathOf(fileName));
        QCOMPARE(errorOf([&] { player.Open(); }), error);
        QVERIFY(!player.isOpen());
        QVERIFY(!surfaceIn(m_panel));
        QCOMPARE(errorOf([&] { player.Play(); }), Errors::NotOpen);
    }

    // A course folder named in a Windows code page (bytes that are no valid
    // UTF-8), with the video folder in another letter case: the device finds
    // the video under the current directory all the same.
    void courseFolderWithNonUtf8Name()
    {
        const QByteArray root = QFile::encodeName(m_dir.path()) + "/\xca\xf3\xf0\xf1"; // "Курс" in windows-1251
        QVERIFY(::mkdir(root.constData(), 0755) == 0);
        QVERIFY(::mkdir(QByteArray(root + "/zadani").constData(), 0755) == 0);
        QFile clip(m_clip);
        QVERIFY(clip.open(QIODevice::ReadOnly));
        const QByteArray data = clip.readAll();
        FILE *copy = std::fopen(QByteArray(root + "/zadani/Tourism420x315.avi").constData(), "wb");
        QVERIFY(copy);
        QCOMPARE(std::fwrite(data.constData(), 1, size_t(data.size()), copy), size_t(data.size()));
        std::fclose(copy);

        const QByteArray previous = QFile::encodeName(QDir::currentPath());
        QVERIFY(::chdir(root.constData()) == 0);
        TMediaPlayer player;
        player.setFileName(QStringLiteral("Zadani\\Tourism420x315.avi"));
        const QString error = errorOf([&] { player.Open(); });
        QVERIFY(::chdir(previous.constData()) == 0);
        QCOMPARE(error, QStringLiteral("(no error)"));
        QVERIFY(player.isOpen());
        QVERIFY(qAbs(player.length() - ClipLengthMs) <= 200);
    }

    void damagedVideos_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("error"); // empty: plays what it can and stops
        QTest::newRow("truncated MJPEG") << "jpegenc"
                                         << "truncated" << QString();
        QTest::newRow("MJPEG claiming 60000 x 60000") << "jpegenc"
                                                      << "absurd" << QString();
        QTest::newRow("truncated MPEG-4") << "avenc_mpeg4"
                                          << "truncated" << Errors::CannotPlay;
        // The MPEG-4 parser takes the picture's size from the stream itself.
        QTest::newRow("MPEG-4 claiming 60000 x 60000") << "avenc_mpeg4"
                                                       << "absurd" << QString();
    }

    // A video the device opens but cannot decode fails as a failed Open does,
    // or plays what it can and stops; nothing waits on the backend afterwards,
    // and nothing is written to the log or to standard error.
    void damagedVideos()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, damage);
        QFETCH(QString, error);
        if (!hasGstElement(encoding))
            QSKIP("the encoder is not installed");
        const QString path = pathOf(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".avi");
        QVERIFY2(makeClip(path, encoding, QStringLiteral("audio/x-raw,format=S16LE")), "cannot make the clip");
        QVERIFY(damage == "truncated" ? truncateToHalf(path) : claimSize(path, 60000, 60000));

        QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
        StandardErrorCapture standardError;
        TMediaPlayer player;
        player.setDisplay(m_panel);
        player.setFileName(path);
        QCOMPARE(errorOf([&] { player.Open(); }), error.isEmpty() ? QStringLiteral("(no error)") : error);
        if (error.isEmpty()) {
            player.Play();
            QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), PlayThroughTimeoutMs);
            QVERIFY(runsNoEventLoop([&] {
                player.Play();
                player.Stop();
            }));
            QVERIFY(runsNoEventLoop([&] { player.Rewind(); }));
            QVERIFY(runsNoEventLoop([&] { player.Close(); }));
        }
        QVERIFY(!player.isOpen());
        QCOMPARE(standardError.text(), QString());
    }
};

QTEST_MAIN(TestMediaFiles)
#include "test_media_files.moc"
