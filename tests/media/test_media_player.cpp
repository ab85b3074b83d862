// TMediaPlayer against the real backend: clips of each legacy codec are made
// with gst-launch-1.0 into a temporary folder, opened, played and driven.
#include "AviFixture.h"
#include "MediaFixture.h"
#include "MediaTestSupport.h"
#include "toolkit/base/Exception.h"
#include "toolkit/media/MediaErrors.h"
#include "toolkit/media/MediaModule.h"
#include "toolkit/media/MediaPlayer.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using tk::TMediaPlayer;
namespace Errors = tk::MediaErrors;

namespace {

// The same clip for codecs that GStreamer's AVI muxer does not take: the
// encoder's frames are written one to a file and put into an AVI of our own.
bool makeClipWithOwnMuxer(const QString &path, const QString &videoEncoding, const QByteArray &fourCC, int bitsPerPixel)
{
    // The frame files exist only while this directory object does. They are read into memory
    // before it removes them on return.
    QTemporaryDir frameDir;
    // multifilesink replaces %03d with the buffer number, giving frame000.bin, frame001.bin and so
    // on.
    const QString pattern = frameDir.filePath(QStringLiteral("frame%03d.bin"));
    // runPipeline judges success by the first frame file being non-empty.
    if (!runPipeline(QStringLiteral("videotestsrc num-buffers=30 ! "
                                    "video/x-raw,width=160,height=120,framerate=15/1 ! videoconvert ! ")
                         + videoEncoding + QStringLiteral(" ! multifilesink location=") + pattern,
                     frameDir.filePath(QStringLiteral("frame000.bin"))))
        return false;
    QList<QByteArray> frames;
    // Reads frames in order until the first missing number. i is padded to three digits, so 7
    // becomes frame007.bin to match the pattern.
    for (int i = 0;; ++i) {
        QFile frame(frameDir.filePath(QStringLiteral("frame%1.bin").arg(i, 3, 10, QLatin1Char('0'))));
        if (!frame.open(QIODevice::ReadOnly))
            break;
        frames.append(frame.readAll());
    }
    // 30 frames are expected because the source stops after num-buffers=30. The AVI is declared at
    // the same 160x120 and 15 fps as the caps, so the clip lasts 30 / 15 = 2 seconds.
    return frames.size() == 30 && writeAvi(path, {fourCC, 160, 120, 15, bitsPerPixel}, frames);
}

} // namespace

class TestMediaPlayer : public MediaFixture {
    Q_OBJECT

private:
    // Returns once playback has stopped by itself within 200 ms of the clip's end.
    // PlayThroughTimeoutMs bounds the wait.
    void playToEnd(TMediaPlayer &player)
    {
        player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying() && player.position() > ClipLengthMs - 200, PlayThroughTimeoutMs);
    }

private Q_SLOTS:
    void playsLegacyCodecs_data()
    {
        QTest::addColumn<QString>("video");
        QTest::addColumn<QString>("audio");
        QTest::addColumn<QByteArray>("ownMuxerFourCC"); // empty: GStreamer's avimux
        QTest::addColumn<int>("bitsPerPixel");
        // The GStreamer elements a row needs. A row whose elements are not all installed is
        // skipped rather than failed.
        QTest::addColumn<QStringList>("elements");
        QTest::newRow("MJPEG") << "jpegenc"
                               << "" << QByteArray() << 24 << QStringList{"jpegenc"};
        QTest::newRow("MPEG-4 part 2") << "avenc_mpeg4"
                                       << "" << QByteArray() << 24 << QStringList{"avenc_mpeg4", "avdec_mpeg4"};
        // gop-size=1 makes every frame a key frame, matching writeAvi, whose index marks all
        // frames so. The frames go into an AVI with fourCC CRAM at 16 bits per pixel.
        QTest::newRow("Microsoft Video 1")
            << "avenc_msvideo1 gop-size=1"
            << "" << QByteArray("CRAM") << 16 << QStringList{"avenc_msvideo1", "avdec_msvideo1"};
        // Same approach as the row above, with fourCC cvid at 24 bits per pixel.
        QTest::newRow("Cinepak") << "avenc_cinepak gop-size=1"
                                 << "" << QByteArray("cvid") << 24 << QStringList{"avenc_cinepak", "avdec_cinepak"};
        // No encoder here, only a caps filter: raw BGR frames go straight into avimux, so no extra
        // element is needed.
        QTest::newRow("uncompressed") << "video/x-raw,format=BGR"
                                      << "" << QByteArray() << 24 << QStringList{};
        // The audio "encoding" is a caps filter, so the sound track is raw 16-bit little-endian
        // PCM.
        QTest::newRow("MPEG-4 with PCM sound")
            << "avenc_mpeg4"
            << "audio/x-raw,format=S16LE" << QByteArray() << 24 << QStringList{"avenc_mpeg4", "avdec_mpeg4"};
        QTest::newRow("MJPEG with MP3 sound") << "jpegenc"
                                              << "lamemp3enc ! mpegaudioparse" << QByteArray() << 24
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
        // The data tag names the file: "MPEG-4 part 2" becomes "MPEG-4_part_2.avi".
        const QString path = pathOf(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".avi");
        // Rows without a fourCC go through makeClip and GStreamer's avimux. The others go through
        // makeClipWithOwnMuxer and writeAvi.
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
        // A length within 200 ms of ClipLengthMs passes.
        QVERIFY(qAbs(player.length() - ClipLengthMs) <= 200);
        // The first picture comes by itself, at the video's own size.
        QVERIFY(surfaceIn(m_panel));
        // Polled while events run, since the surface's geometry and first picture need not be in
        // place when Open returns.
        QTRY_COMPARE(surfaceIn(m_panel)->geometry(), ClipRect);
        // showsPicture looks for the green in the middle of the colour bars, which a frame with
        // mixed-up colour planes lacks.
        QTRY_VERIFY(showsPicture(surfaceIn(m_panel)));

        player.Play();
        QTRY_VERIFY(player.isPlaying() && player.position() > 0);
        // Playback must stop on its own near the end; nothing here stops it.
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying() && player.position() > ClipLengthMs - 200, PlayThroughTimeoutMs);
        // Checked once, without waiting: the last picture must still be shown when play has
        // stopped.
        QVERIFY(showsPicture(surfaceIn(m_panel)));

        player.Close();
        QVERIFY(!player.isOpen());
        // Close takes the surface out of the display.
        QVERIFY(!surfaceIn(m_panel));
    }

    void shippedCourseVideoPlays()
    {
        // SAMPLE_COURSE_VIDEO is a path given at build time. When no file is there, the test is
        // skipped.
        const QString path = QStringLiteral(SAMPLE_COURSE_VIDEO);
        if (!QFileInfo::exists(path))
            QSKIP("the sample course video has not been made (tools/make_sample_video)");
        TMediaPlayer player;
        player.setDisplay(m_panel);
        player.setFileName(path);
        player.Open();
        // The sample runs 20 s, with 500 ms allowed either way.
        QVERIFY(qAbs(player.length() - 20000) <= 500);
        // 420x315 is the sample's own size. Its middle, 420/2 by 315/2 rounded down, is the point
        // (210, 157) sampled below.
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
        // Play from the end goes back to the start at once: the position is under 500 ms before
        // any event has run.
        QVERIFY(player.position() < 500);
        QTRY_VERIFY(player.isPlaying() && player.position() > 300);
    }

    void rewindLeavesStoppedAtStart_data()
    {
        // Whether Rewind comes during playback or after playback has run to its end.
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
        // Exactly 0, and at once, without waiting for events.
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
        // Stopping holds the position, which lies after 500 ms and before the end.
        QVERIFY(stoppedAt > 500 && stoppedAt < ClipLengthMs);
        player.Stop(); // stopping a stopped device is harmless
        QVERIFY(!player.isPlaying());

        player.Play();
        // Play resumes from the stop point, with up to 100 ms allowed below it.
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
        // Exactly one surface remains in the panel, so the close before reopening removed the old
        // one.
        QCOMPARE(m_panel->findChildren<QWidget *>(QStringLiteral("MediaDisplaySurface")).size(), 1);
    }

    void operationsWithoutDevice()
    {
        TMediaPlayer player;
        // Without an open device, Play, Stop and Rewind throw EMCIDeviceError with the NotOpen
        // message, which errorOf returns.
        QCOMPARE(errorOf([&] { player.Play(); }), Errors::NotOpen);
        QCOMPARE(errorOf([&] { player.Stop(); }), Errors::NotOpen);
        QCOMPARE(errorOf([&] { player.Rewind(); }), Errors::NotOpen);
        // Close never throws, whether no device was ever opened or the device is already closed.
        QCOMPARE(errorOf([&] { player.Close(); }), QStringLiteral("(no error)"));
        openClip(player);
        player.Close();
        QCOMPARE(errorOf([&] { player.Close(); }), QStringLiteral("(no error)"));
        // After Close, the device counts as not open again.
        QCOMPARE(errorOf([&] { player.Rewind(); }), Errors::NotOpen);
    }

    // The name keeps its text; backslashes are folders under the current directory.
    void fileNameIsMappedWhenOpened()
    {
        // A "Zadani" folder under the temporary directory holds the copy that the backslash name
        // should reach.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Zadani")));
        QVERIFY(QFile::copy(m_clip, pathOf(QStringLiteral("Zadani/clip.avi"))));
        const QString previous = QDir::currentPath();
        // The name is relative, so the current directory is moved to the temporary one for the
        // Open.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        TMediaPlayer player;
        player.setFileName(QStringLiteral("Zadani\\clip.avi"));
        player.Open();
        // Put back before any check, because a failing QVERIFY returns from the test and would
        // otherwise leave the current directory changed.
        QDir::setCurrent(previous);
        QVERIFY(player.isOpen());
        // FileName still gives the name with backslashes, exactly as set, not the mapped path.
        QCOMPARE(player.FileName(), QStringLiteral("Zadani\\clip.avi"));

        QStringList asked;
        // A PathMapper set on the player takes over the mapping. It receives the name and returns
        // the encoded path to open, here always m_clip.
        player.PathMapper = [&](const QString &name) {
            asked << name;
            return QFile::encodeName(m_clip);
        };
        player.setFileName(QStringLiteral("ZADANI\\Anything.AVI"));
        player.Open();
        QVERIFY(player.isOpen());
        // The mapper is asked once, with the name exactly as set, upper case included.
        QCOMPARE(asked, QStringList{QStringLiteral("ZADANI\\Anything.AVI")});
    }

    void videoGoesToDisplayAndRect()
    {
        QWidget otherPanel(&m_window);
        // A second panel to move the picture into.
        otherPanel.setGeometry(0, 0, 500, 420);
        otherPanel.show();

        TMediaPlayer player;
        player.setDisplayRect(QRect(0, 0, 50, 50)); // no device open: ignored
        // DisplayRect stays empty, since no device was open when it was set.
        QCOMPARE(player.DisplayRect(), QRect());
        player.setFileName(m_clip);
        player.Open(); // without a display: plays into nothing
        QVERIFY(!surfaceIn(m_panel));
        player.setDisplay(m_panel);
        // Setting a display on an open device puts the surface there straight away.
        QVERIFY(surfaceIn(m_panel));
        QTRY_COMPARE(surfaceIn(m_panel)->geometry(), ClipRect);
        player.Play();

        // setDisplayRect resizes the surface at once, which is why QCOMPARE checks it rather than
        // a polling QTRY.
        player.setDisplayRect(QRect(0, 0, 420, 315));
        QCOMPARE(surfaceIn(m_panel)->geometry(), QRect(0, 0, 420, 315));
        player.setDisplay(&otherPanel);
        QVERIFY(!surfaceIn(m_panel));
        // Moving to another display takes the surface out of the first one and keeps the rectangle
        // that was set.
        QCOMPARE(surfaceIn(&otherPanel)->geometry(), QRect(0, 0, 420, 315));
        QTRY_VERIFY(showsPicture(surfaceIn(&otherPanel)));

        // A display that goes away takes the picture with it; the next display gets it again.
        auto *shortLived = new QWidget(&m_window);
        player.setDisplay(shortLived);
        // The display is deleted while the player still uses it, and the calls that follow must
        // not reach the deleted widget.
        delete shortLived;
        // Set while the player has no display; the rectangle is applied when the next display
        // comes.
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
        // 20 buffers of 2205 samples at 22050 Hz make 2 s of tone.
        QVERIFY(runPipeline(QStringLiteral("audiotestsrc num-buffers=20 samplesperbuffer=2205 ! "
                                           "audio/x-raw,rate=22050,channels=1 ! wavenc ! filesink location=")
                                + path,
                            path));
        TMediaPlayer player;
        player.setDisplay(m_panel);
        player.setFileName(path);
        player.Open();
        // An audio-only file gets no surface, even with a display set.
        QVERIFY(!surfaceIn(m_panel));
        player.Play();
        QTRY_VERIFY(player.position() > 300);
    }

    void buttonBar()
    {
        TMediaPlayer player(&m_window);
        // A new player with a parent is hidden until shown, and is 253x30.
        QVERIFY(player.isHidden());
        QCOMPARE(player.size(), QSize(253, 30));
        const auto button = [&](const char *name) { return player.findChild<QAbstractButton *>(name); };
        const QList<QAbstractButton *> buttons = player.findChildren<QAbstractButton *>();
        // Nine buttons, and every one is disabled while no device is open.
        QCOMPARE(buttons.size(), 9);
        for (QAbstractButton *b : buttons)
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName() + " is enabled without a device"));

        player.show();
        openClip(player);
        QVERIFY(button("PlayButton")->isEnabled());
        QVERIFY(!button("RecordButton")->isEnabled());
        // Record and Eject stay disabled even with a file open.
        QVERIFY(!button("EjectButton")->isEnabled());

        button("PlayButton")->click();
        QTRY_VERIFY(player.isPlaying() && player.position() > 300);
        // Play is disabled while playing.
        QVERIFY(!button("PlayButton")->isEnabled());
        button("PauseButton")->click();
        QVERIFY(!player.isPlaying());
        const qint64 pausedAt = player.position();
        button("PauseButton")->click(); // a second press resumes
        QTRY_VERIFY(player.isPlaying() && player.position() > pausedAt);
        button("StopButton")->click();
        QVERIFY(!player.isPlaying());

        button("NextButton")->click();
        // Next goes to the end, within 100 ms of the length.
        QVERIFY(qAbs(player.position() - player.length()) <= 100);
        button("PreviousButton")->click();
        QCOMPARE(player.position(), 0);
        button("StepButton")->click();
        button("StepButton")->click();
        // Each Step moves one frame. Two frames at 15 fps make 2 * 1000 / 15 = 133 ms, with 40 ms
        // allowed either way.
        QVERIFY(qAbs(player.position() - 2 * 1000 / 15) <= 40);
        button("BackButton")->click();
        // Back moves one frame back, to 1000 / 15 = 66 ms.
        QVERIFY(qAbs(player.position() - 1000 / 15) <= 40);
        // Stepping leaves the device stopped.
        QVERIFY(!player.isPlaying());
    }
};

QTEST_MAIN(TestMediaPlayer)
#include "test_media_player.moc"
