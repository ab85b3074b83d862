// TMediaPlayer against the real backend: clips of each legacy codec are made
// with gst-launch-1.0 into a temporary folder, opened, played and driven.
#include "AviFixture.h"
#include "toolkit/Exception.h"
#include "toolkit/media/MediaErrors.h"
#include "toolkit/media/MediaModule.h"
#include "toolkit/media/MediaPlayer.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

using tk::TMediaPlayer;
namespace Errors = tk::MediaErrors;

namespace {

// Every clip is 30 frames of 160 x 120 at 15 frames a second: 2 seconds.
constexpr int ClipLengthMs = 2000;
const QRect ClipRect(0, 0, 160, 120);
constexpr int PlayThroughTimeoutMs = 15000;

bool hasGstElement(const QString &name)
{
    QProcess inspect;
    inspect.start(QStringLiteral("gst-inspect-1.0"), {QStringLiteral("--exists"), name});
    return inspect.waitForFinished(30000) && inspect.exitStatus() == QProcess::NormalExit
           && inspect.exitCode() == 0;
}

// Runs one gst-launch-1.0 pipeline given as its words; true when it wrote the file.
bool runPipeline(const QString &pipeline, const QString &outputPath)
{
    QProcess launch;
    launch.start(QStringLiteral("gst-launch-1.0"),
                 QStringList{QStringLiteral("-q")} + QProcess::splitCommand(pipeline));
    if (!launch.waitForFinished(60000) || launch.exitCode() != 0) {
        qWarning() << "gst-launch-1.0 failed:" << pipeline << launch.readAllStandardError();
        return false;
    }
    return QFileInfo(outputPath).size() > 0;
}

// A 2-second AVI of colour bars through the given video encoding, with a
// sound track when audioEncoding is not empty.
bool makeClip(const QString &path, const QString &videoEncoding, const QString &audioEncoding = QString())
{
    QString pipeline = QStringLiteral("videotestsrc num-buffers=30 ! "
                                      "video/x-raw,width=160,height=120,framerate=15/1 ! videoconvert ! ")
                       + videoEncoding + QStringLiteral(" ! avimux name=mux ! filesink location=") + path;
    if (!audioEncoding.isEmpty())
        pipeline += QStringLiteral(" audiotestsrc num-buffers=20 samplesperbuffer=2205 ! "
                                   "audio/x-raw,rate=22050,channels=1 ! audioconvert ! ")
                    + audioEncoding + QStringLiteral(" ! mux.");
    return runPipeline(pipeline, path);
}

// The same clip for codecs that GStreamer's AVI muxer does not take: the
// encoder's frames are written one to a file and put into an AVI of our own.
bool makeClipWithOwnMuxer(const QString &path, const QString &videoEncoding, const QByteArray &fourCC,
                          int bitsPerPixel)
{
    QTemporaryDir frameDir;
    const QString pattern = frameDir.filePath(QStringLiteral("frame%03d.bin"));
    if (!runPipeline(QStringLiteral("videotestsrc num-buffers=30 ! "
                                    "video/x-raw,width=160,height=120,framerate=15/1 ! videoconvert ! ")
                         + videoEncoding + QStringLiteral(" ! multifilesink location=") + pattern,
                     frameDir.filePath(QStringLiteral("frame000.bin"))))
        return false;
    QList<QByteArray> frames;
    for (int i = 0;; ++i) {
        QFile frame(frameDir.filePath(QStringLiteral("frame%1.bin").arg(i, 3, 10, QLatin1Char('0'))));
        if (!frame.open(QIODevice::ReadOnly))
            break;
        frames.append(frame.readAll());
    }
    return frames.size() == 30 && writeAvi(path, {fourCC, 160, 120, 15, bitsPerPixel}, frames);
}

// The window the device draws its pictures into, inside the display.
QWidget *surfaceIn(QWidget *display)
{
    return display->findChild<QWidget *>(QStringLiteral("MediaDisplaySurface"));
}

bool showsPicture(QWidget *surface)
{
    if (!surface)
        return false;
    // The middle of the colour bars is green (a picture with its colour
    // planes mixed up or missing is not).
    const QColor middle = surface->grab().toImage().pixelColor(surface->width() / 2, surface->height() / 2);
    return middle.green() > 120 && middle.red() < 80 && middle.blue() < 80;
}

QString errorOf(const std::function<void()> &operation)
{
    try {
        operation();
    } catch (const tk::EMCIDeviceError &error) {
        return error.Message();
    }
    return QStringLiteral("(no error)");
}

// Cuts the file to half its length, as an interrupted copy leaves it.
bool truncateToHalf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.resize(file.size() / 2);
}

// Rewrites the picture size in the AVI main header and in the video stream's
// format, leaving the frames as they are.
bool claimSize(const QString &path, quint32 width, quint32 height)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = file.readAll();
    const qsizetype mainHeader = data.indexOf("avih");
    const qsizetype streamFormat = data.indexOf("strf");
    if (mainHeader < 0 || streamFormat < 0)
        return false;
    qToLittleEndian(width, data.data() + mainHeader + 8 + 32);
    qToLittleEndian(height, data.data() + mainHeader + 8 + 36);
    qToLittleEndian(width, data.data() + streamFormat + 8 + 4);
    qToLittleEndian(height, data.data() + streamFormat + 8 + 8);
    return file.seek(0) && file.write(data) == data.size();
}

// True when `operation` returned without running the event loop: a timer due
// at once has not fired yet.
bool runsNoEventLoop(const std::function<void()> &operation)
{
    bool eventsRan = false;
    QTimer::singleShot(0, [&] { eventsRan = true; });
    operation();
    const bool clean = !eventsRan;
    // The timer must go before `eventsRan` does.
    return QTest::qWaitFor([&] { return eventsRan; }) && clean;
}

// Everything written to standard error (file descriptor 2) while alive.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        m_file.open();
        ::dup2(m_file.handle(), 2);
    }
    ~StandardErrorCapture() { restore(); }
    QString text()
    {
        restore();
        m_file.seek(0);
        return QString::fromLocal8Bit(m_file.readAll());
    }

private:
    void restore()
    {
        if (m_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(m_saved, 2);
        ::close(m_saved);
        m_saved = -1;
    }
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class TestMediaPlayer : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_clip; // MJPEG, the plainest AVI, used by the behaviour tests
    QWidget m_window;
    QWidget *m_panel = nullptr;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

    void openClip(TMediaPlayer &player)
    {
        player.setDisplay(m_panel);
        player.setFileName(m_clip);
        player.Open();
    }

    void playToEnd(TMediaPlayer &player)
    {
        player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying() && player.position() > ClipLengthMs - 200, PlayThroughTimeoutMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        tk::SetMediaModuleLoader([] { return tk::LoadMediaModule(QStringLiteral(COURSEBOOK_MEDIA_MODULE)); });
        QVERIFY(m_dir.isValid());
        m_clip = pathOf(QStringLiteral("mjpeg.avi"));
        QVERIFY2(makeClip(m_clip, QStringLiteral("jpegenc")), "cannot make the MJPEG test clip");
        m_window.resize(500, 420);
        m_panel = new QWidget(&m_window);
        m_panel->setGeometry(39, 4, 420, 315);
        m_window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_window));
    }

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
                QVERIFY2(error.startsWith(QStringLiteral("The media device could not be loaded: ")) && error.contains(modulePath),
                         qPrintable(error));
                QVERIFY(!player.isOpen());
            }
        }
        tk::SetMediaModuleLoader([] { return tk::LoadMediaModule(QStringLiteral(COURSEBOOK_MEDIA_MODULE)); });
    }

    void playsLegacyCodecs_data()
    {
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("audio");
        QTest::addColumn<QByteArray>("ownMuxerFourCC"); // empty: GStreamer's avimux
        QTest::addColumn<int>("bitsPerPixel");
        QTest::addColumn<QStringList>("elements");
        QTest::newRow("MJPEG") << "jpegenc" << "" << QByteArray() << 24 << QStringList{"jpegenc"};
        QTest::newRow("MPEG-4 part 2") << "avenc_mpeg4" << "" << QByteArray() << 24
                                       << QStringList{"avenc_mpeg4", "avdec_mpeg4"};
        QTest::newRow("Microsoft Video 1") << "avenc_msvideo1 gop-size=1" << "" << QByteArray("CRAM") << 16
                                           << QStringList{"avenc_msvideo1", "avdec_msvideo1"};
        QTest::newRow("Cinepak") << "avenc_cinepak gop-size=1" << "" << QByteArray("cvid") << 24
                                 << QStringList{"avenc_cinepak", "avdec_cinepak"};
        QTest::newRow("uncompressed") << "video/x-raw,format=BGR" << "" << QByteArray() << 24 << QStringList{};
        QTest::newRow("MPEG-4 with PCM sound") << "avenc_mpeg4" << "audio/x-raw,format=S16LE" << QByteArray() << 24
                                               << QStringList{"avenc_mpeg4", "avdec_mpeg4"};
        QTest::newRow("MJPEG with MP3 sound") << "jpegenc" << "lamemp3enc ! mpegaudioparse" << QByteArray() << 24
                                              << QStringList{"jpegenc", "lamemp3enc", "mpegaudioparse"};
    }

    // Each codec opens showing its first frame at the video's own size, plays
    // and stops on the last frame with that picture still shown.
    void playsLegacyCodecs()
    {
        QFETCH(QString, video);
        QFETCH(QString, audio);
        QFETCH(QByteArray, ownMuxerFourCC);
        QFETCH(int, bitsPerPixel);
        QFETCH(QStringList, elements);
        for (const QString &element : elements)
            if (!hasGstElement(element))
                QSKIP(qPrintable(QStringLiteral("GStreamer element %1 is not installed").arg(element)));
        const QString path = pathOf(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".avi");
        if (ownMuxerFourCC.isEmpty())
            QVERIFY2(makeClip(path, video, audio), "cannot make the clip");
        else
            QVERIFY2(makeClipWithOwnMuxer(path, video, ownMuxerFourCC, bitsPerPixel), "cannot make the clip");

        TMediaPlayer player;
        player.setDisplay(m_panel);
        player.setFileName(path);
        player.Open();
        QVERIFY(player.isOpen());
        QVERIFY(!player.isPlaying());
        QVERIFY(qAbs(player.length() - ClipLengthMs) <= 200);
        // The first picture comes by itself, at the video's own size.
        QVERIFY(surfaceIn(m_panel));
        QTRY_COMPARE(surfaceIn(m_panel)->geometry(), ClipRect);
        QTRY_VERIFY(showsPicture(surfaceIn(m_panel)));

        player.Play();
        QTRY_VERIFY(player.isPlaying() && player.position() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying() && player.position() > ClipLengthMs - 200, PlayThroughTimeoutMs);
        QVERIFY(showsPicture(surfaceIn(m_panel)));

        player.Close();
        QVERIFY(!player.isOpen());
        QVERIFY(!surfaceIn(m_panel));
    }

    void shippedCourseVideoPlays()
    {
        const QString path = QStringLiteral(SAMPLE_COURSE_VIDEO);
        if (!QFileInfo::exists(path))
            QSKIP("the sample course video has not been made (tools/make_sample_video)");
        TMediaPlayer player;
        player.setDisplay(m_panel);
        player.setFileName(path);
        player.Open();
        QVERIFY(qAbs(player.length() - 20000) <= 500);
        QTRY_COMPARE(surfaceIn(m_panel)->geometry(), QRect(0, 0, 420, 315));
        // Its title picture is dark blue in the middle, never black.
        QTRY_VERIFY(surfaceIn(m_panel)->grab().toImage().pixelColor(210, 157).blue() > 60);
        player.Play();
        QTRY_VERIFY(player.isPlaying() && player.position() > 500);
    }

    void playAtEndRestartsFromStart()
    {
        TMediaPlayer player;
        openClip(player);
        playToEnd(player);
        const qint64 end = player.position();
        player.Stop(); // stopped at the end it stays there
        QCOMPARE(player.position(), end);
        player.Play();
        QVERIFY(player.position() < 500);
        QTRY_VERIFY(player.isPlaying() && player.position() > 300);
    }

    void rewindLeavesStoppedAtStart_data()
    {
        QTest::addColumn<bool>("atEnd");
        QTest::newRow("while playing") << false;
        QTest::newRow("after the end") << true;
    }

    void rewindLeavesStoppedAtStart()
    {
        QFETCH(bool, atEnd);
        TMediaPlayer player;
        openClip(player);
        if (atEnd) {
            playToEnd(player);
        } else {
            player.Play();
            QTRY_VERIFY(player.position() > 500);
        }
        player.Rewind();
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.position(), 0);
        // Play goes on from the start, not from where it was.
        player.Play();
        QVERIFY(player.position() < 500);
        QTRY_VERIFY(player.isPlaying() && player.position() > 200);
    }

    void stopHoldsThePositionAndPlayResumes()
    {
        TMediaPlayer player;
        openClip(player);
        player.Play();
        QTRY_VERIFY(player.position() > 500);
        player.Stop();
        QVERIFY(!player.isPlaying());
        const qint64 stoppedAt = player.position();
        QVERIFY(stoppedAt > 500 && stoppedAt < ClipLengthMs);
        player.Stop(); // stopping a stopped device is harmless
        QVERIFY(!player.isPlaying());

        player.Play();
        QVERIFY(player.position() >= stoppedAt - 100);
        QTRY_VERIFY(player.isPlaying() && player.position() > stoppedAt);
    }

    // Open closes the open device first: the file starts again, stopped at its start.
    void openAgainStartsOver()
    {
        TMediaPlayer player;
        openClip(player);
        player.Play();
        QTRY_VERIFY(player.position() > 500);
        player.Open();
        QVERIFY(player.isOpen());
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.position(), 0);
        QCOMPARE(m_panel->findChildren<QWidget *>(QStringLiteral("MediaDisplaySurface")).size(), 1);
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

    void operationsWithoutDevice()
    {
        TMediaPlayer player;
        QCOMPARE(errorOf([&] { player.Play(); }), Errors::NotOpen);
        QCOMPARE(errorOf([&] { player.Stop(); }), Errors::NotOpen);
        QCOMPARE(errorOf([&] { player.Rewind(); }), Errors::NotOpen);
        QCOMPARE(errorOf([&] { player.Close(); }), QStringLiteral("(no error)"));
        openClip(player);
        player.Close();
        QCOMPARE(errorOf([&] { player.Close(); }), QStringLiteral("(no error)"));
        QCOMPARE(errorOf([&] { player.Rewind(); }), Errors::NotOpen);
    }

    // The name keeps its text; backslashes are folders under the current directory.
    void fileNameIsMappedWhenOpened()
    {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Zadani")));
        QVERIFY(QFile::copy(m_clip, pathOf(QStringLiteral("Zadani/clip.avi"))));
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        TMediaPlayer player;
        player.setFileName(QStringLiteral("Zadani\\clip.avi"));
        player.Open();
        QDir::setCurrent(previous);
        QVERIFY(player.isOpen());
        QCOMPARE(player.FileName(), QStringLiteral("Zadani\\clip.avi"));

        QStringList asked;
        player.PathMapper = [&](const QString &name) {
            asked << name;
            return QFile::encodeName(m_clip);
        };
        player.setFileName(QStringLiteral("ZADANI\\Anything.AVI"));
        player.Open();
        QVERIFY(player.isOpen());
        QCOMPARE(asked, QStringList{QStringLiteral("ZADANI\\Anything.AVI")});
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

    void videoGoesToDisplayAndRect()
    {
        QWidget otherPanel(&m_window);
        otherPanel.setGeometry(0, 0, 500, 420);
        otherPanel.show();

        TMediaPlayer player;
        player.setDisplayRect(QRect(0, 0, 50, 50)); // no device open: ignored
        QCOMPARE(player.DisplayRect(), QRect());
        player.setFileName(m_clip);
        player.Open(); // without a display: plays into nothing
        QVERIFY(!surfaceIn(m_panel));
        player.setDisplay(m_panel);
        QVERIFY(surfaceIn(m_panel));
        QTRY_COMPARE(surfaceIn(m_panel)->geometry(), ClipRect);
        player.Play();

        player.setDisplayRect(QRect(0, 0, 420, 315));
        QCOMPARE(surfaceIn(m_panel)->geometry(), QRect(0, 0, 420, 315));
        player.setDisplay(&otherPanel);
        QVERIFY(!surfaceIn(m_panel));
        QCOMPARE(surfaceIn(&otherPanel)->geometry(), QRect(0, 0, 420, 315));
        QTRY_VERIFY(showsPicture(surfaceIn(&otherPanel)));

        // A display that goes away takes the picture with it; the next display gets it again.
        auto *shortLived = new QWidget(&m_window);
        player.setDisplay(shortLived);
        delete shortLived;
        player.setDisplayRect(QRect(0, 0, 200, 150));
        player.setDisplay(&otherPanel);
        QCOMPARE(surfaceIn(&otherPanel)->geometry(), QRect(0, 0, 200, 150));
        QTRY_VERIFY(showsPicture(surfaceIn(&otherPanel)));

        // The next Open goes back to the video's own size in the remembered display.
        player.Open();
        QVERIFY(surfaceIn(&otherPanel));
        QTRY_COMPARE(surfaceIn(&otherPanel)->geometry(), ClipRect);
        player.Close();
        QVERIFY(!surfaceIn(&otherPanel));
    }

    void audioFilePlaysWithoutPicture()
    {
        const QString path = pathOf(QStringLiteral("tone.wav"));
        QVERIFY(runPipeline(QStringLiteral("audiotestsrc num-buffers=20 samplesperbuffer=2205 ! "
                                           "audio/x-raw,rate=22050,channels=1 ! wavenc ! filesink location=")
                                + path,
                            path));
        TMediaPlayer player;
        player.setDisplay(m_panel);
        player.setFileName(path);
        player.Open();
        QVERIFY(!surfaceIn(m_panel));
        player.Play();
        QTRY_VERIFY(player.position() > 300);
    }

    void damagedVideos_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("error"); // empty: plays what it can and stops
        QTest::newRow("truncated MJPEG") << "jpegenc" << "truncated" << QString();
        QTest::newRow("MJPEG claiming 60000 x 60000") << "jpegenc" << "absurd" << QString();
        QTest::newRow("truncated MPEG-4") << "avenc_mpeg4" << "truncated" << Errors::CannotPlay;
        QTest::newRow("MPEG-4 claiming 60000 x 60000") << "avenc_mpeg4" << "absurd" << Errors::CannotPlay;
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
            QVERIFY(runsNoEventLoop([&] { player.Play(); player.Stop(); }));
            QVERIFY(runsNoEventLoop([&] { player.Rewind(); }));
            QVERIFY(runsNoEventLoop([&] { player.Close(); }));
        }
        QVERIFY(!player.isOpen());
        QCOMPARE(standardError.text(), QString());
    }

    void buttonBar()
    {
        TMediaPlayer player(&m_window);
        QVERIFY(player.isHidden());
        QCOMPARE(player.size(), QSize(253, 30));
        const auto button = [&](const char *name) { return player.findChild<QAbstractButton *>(name); };
        const QList<QAbstractButton *> buttons = player.findChildren<QAbstractButton *>();
        QCOMPARE(buttons.size(), 9);
        for (QAbstractButton *b : buttons)
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName() + " is enabled without a device"));

        player.show();
        openClip(player);
        QVERIFY(button("PlayButton")->isEnabled());
        QVERIFY(!button("RecordButton")->isEnabled());
        QVERIFY(!button("EjectButton")->isEnabled());

        button("PlayButton")->click();
        QTRY_VERIFY(player.isPlaying() && player.position() > 300);
        QVERIFY(!button("PlayButton")->isEnabled());
        button("PauseButton")->click();
        QVERIFY(!player.isPlaying());
        const qint64 pausedAt = player.position();
        button("PauseButton")->click(); // a second press resumes
        QTRY_VERIFY(player.isPlaying() && player.position() > pausedAt);
        button("StopButton")->click();
        QVERIFY(!player.isPlaying());

        button("NextButton")->click();
        QVERIFY(qAbs(player.position() - player.length()) <= 100);
        button("PreviousButton")->click();
        QCOMPARE(player.position(), 0);
        button("StepButton")->click();
        button("StepButton")->click();
        QVERIFY(qAbs(player.position() - 2 * 1000 / 15) <= 40);
        button("BackButton")->click();
        QVERIFY(qAbs(player.position() - 1000 / 15) <= 40);
        QVERIFY(!player.isPlaying());
    }
};

QTEST_MAIN(TestMediaPlayer)
#include "test_media_player.moc"
