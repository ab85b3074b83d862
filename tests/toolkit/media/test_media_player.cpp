// TMediaPlayer against the real backend, with a sound server to play to:
// AVIs of every coding a teacher is likely to have are made with ffmpeg into a
// temporary folder, opened, played and driven.
#include "MediaFixture.h"
#include "MediaTestSupport.h"
#include "tests/support/AviSoundFormat.h"
#include "toolkit/base/Exception.h"
#include "toolkit/media/MediaErrors.h"
#include "toolkit/media/MediaModule.h"
#include "toolkit/media/MediaPlayer.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using tk::TMediaPlayer;
namespace Errors = tk::MediaErrors;

// What becomes of a clip's sound.
enum class Sound { None, Heard, Undecodable };
// Lets Sound serve as a QTest data column.
Q_DECLARE_METATYPE(Sound)

class TestMediaPlayer : public MediaFixture {
    Q_OBJECT

private:
    // Waits until playing stops within 200 ms of the clip's 2-second end, so the stop came from
    // the clip ending and not from a failure to start.
    void playToEnd(TMediaPlayer &player)
    {
        player.Play();
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying() && player.position() > ClipLengthMs - 200, PlayThroughTimeoutMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Runs in place of the fixture's initTestCase. The tracer goes in before setUpFixture, so
        // the hook is in place before any of the device's pipelines play.
        SoundAtSpeakers::install();
        setUpFixture();
    }

    void playsTeachersVideos_data()
    {
        QTest::addColumn<QStringList>("video"); // ffmpeg's options for the picture
        QTest::addColumn<QStringList>("sound"); // and for the sound; none: a silent clip
        QTest::addColumn<int>("soundFormat");   // written over the sound's format tag; 0: as made
        QTest::addColumn<QString>("picture");   // the picture's coding as the device names it
        QTest::addColumn<Sound>("expected");
        // Picture options begin "-c:v" and the encoder name, with any extra options after, so the
        // encoder name is always item 1 of the list.
        const auto codec = [](const char *encoder, QStringList more = {}) {
            return QStringList{QStringLiteral("-c:v"), QLatin1String(encoder)} + more;
        };
        // Sound options likewise begin "-c:a" and the encoder name.
        const auto sound = [](const char *encoder) {
            return QStringList{QStringLiteral("-c:a"), QLatin1String(encoder)};
        };
        QTest::newRow("H.264, PCM 16-bit") << codec("libx264", {"-preset", "ultrafast", "-pix_fmt", "yuv420p"})
                                           << sound("pcm_s16le") << 0 << "H.264" << Sound::Heard;
        QTest::newRow("MPEG-4 part 2, MP3")
            << codec("mpeg4", {"-vtag", "XVID"}) << sound("libmp3lame") << 0 << "MPEG-4 part 2" << Sound::Heard;
        QTest::newRow("MS-MPEG4 v2, PCM 8-bit")
            << codec("msmpeg4v2") << sound("pcm_u8") << 0 << "MS-MPEG4 v2" << Sound::Heard;
        QTest::newRow("MS-MPEG4 v3, MS ADPCM")
            << codec("msmpeg4") << sound("adpcm_ms") << 0 << "MS-MPEG4 v3" << Sound::Heard;
        QTest::newRow("Cinepak, IMA ADPCM")
            << codec("cinepak") << sound("adpcm_ima_wav") << 0 << "Cinepak" << Sound::Heard;
        QTest::newRow("Microsoft Video 1, IMA ADPCM")
            << codec("msvideo1") << sound("adpcm_ima_wav") << 0 << "Microsoft Video 1" << Sound::Heard;
        QTest::newRow("MJPEG, silent") << codec("mjpeg") << QStringList() << 0 << "MJPEG" << Sound::None;
        QTest::newRow("uncompressed, PCM 16-bit") << codec("rawvideo", {"-pix_fmt", "bgr24"}) << sound("pcm_s16le") << 0
                                                  << "uncompressed, 24-bit" << Sound::Heard;
        // 0x4321 is written over the sound's format tag so that the sound cannot be decoded, while
        // the picture stays MJPEG.
        QTest::newRow("MJPEG, sound of an unknown format")
            << codec("mjpeg") << sound("pcm_s16le") << 0x4321 << "MJPEG" << Sound::Undecodable;
    }

    // Each clip opens showing its first picture at the video's own size,
    // plays with its sound reaching the speakers, and stops on its last
    // picture. A sound that cannot be decoded is told once; the picture
    // plays all the same.
    void playsTeachersVideos()
    {
        QFETCH(QStringList, video);
        QFETCH(QStringList, sound);
        QFETCH(int, soundFormat);
        QFETCH(QString, picture);
        QFETCH(Sound, expected);
        // Item 1 of either list is the encoder name. An empty sound list means a silent clip and
        // needs no encoder.
        for (const QStringList &options : {video, sound})
            if (!options.isEmpty() && !hasFfmpegEncoder(options[1]))
                QSKIP(qPrintable(QStringLiteral("ffmpeg has no encoder %1").arg(options[1])));
        // The row tag, with spaces turned to underscores, names the file: "MJPEG, silent" becomes
        // "MJPEG,_silent.avi".
        const QString path = pathOf(QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_') + ".avi");
        QVERIFY2(makeFfmpegClip(path, video, sound), "cannot make the clip (is ffmpeg installed?)");
        if (soundFormat != 0)
            QVERIFY(SetAviSoundFormat(path, quint16(soundFormat)));

        TMediaPlayer player;
        player.setDisplay(m_panel);
        player.setFileName(path);
        // Open itself must not throw, even for an undecodable sound; that is reported at Play.
        QCOMPARE(errorOf([&] { player.Open(); }), QStringLiteral("(no error)"));
        QVERIFY(!player.isPlaying());
        // 30 frames at 15 a second, within 200 ms.
        QVERIFY(qAbs(player.length() - ClipLengthMs) <= 200);
        QCOMPARE(player.Streams().picture, picture);
        // Whether the sound can be decoded is known already at Open, before any play.
        QCOMPARE(player.SoundCannotBeDecoded(), expected == Sound::Undecodable);
        // The first picture comes by itself, at the video's own size.
        QVERIFY(surfaceIn(m_panel));
        // The surface's size arrives with the first decoded picture, hence the wait.
        QTRY_COMPARE(surfaceIn(m_panel)->geometry(), ClipRect);
        QTRY_VERIFY(showsPicture(surfaceIn(m_panel)));

        // Counting starts here, so only this play's sound is measured.
        SoundAtSpeakers::reset();
        const QString notice = Errors::SoundCannotPlay.arg(player.Streams().sound);
        // For the undecodable sound, Play throws the notice naming the sound's coding, yet
        // playback still starts, as the next lines require.
        QCOMPARE(errorOf([&] { player.Play(); }), expected == Sound::Undecodable ? notice : "(no error)");
        QTRY_VERIFY(player.isPlaying() && player.position() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying() && player.position() > ClipLengthMs - 200, PlayThroughTimeoutMs);
        QVERIFY(showsPicture(surfaceIn(m_panel)));
        // More than 1500 of the 2000 ms must reach an audio sink. A silent or undecodable clip
        // must send none.
        if (expected == Sound::Heard)
            QVERIFY2(SoundAtSpeakers::playedMs() > ClipLengthMs * 3 / 4,
                     qPrintable(QStringLiteral("%1 ms of sound played").arg(SoundAtSpeakers::playedMs())));
        else
            QCOMPARE(SoundAtSpeakers::playedMs(), 0);

        // Opened and played again, the video is not told about a second time.
        player.Open();
        // The notice was given on the first play, so this second play passes with no error.
        QCOMPARE(errorOf([&] { player.Play(); }), QStringLiteral("(no error)"));
        player.Close();
        QVERIFY(!player.isOpen());
        // Close takes the surface out of the display.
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
        // The sample video runs 20 seconds, within half a second.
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
        // Play at the end jumps back at once, before any event runs, so the position is read
        // straight after the call.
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
        // Rewind stops playback and returns to 0 at once, with no wait for events.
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
        // Resumes within 100 ms of where it stopped, not from the start.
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
        // Reopening replaces the surface instead of adding a second one to the panel.
        QCOMPARE(m_panel->findChildren<QWidget *>(QStringLiteral("MediaDisplaySurface")).size(), 1);
    }

    void operationsWithoutDevice()
    {
        TMediaPlayer player;
        QCOMPARE(errorOf([&] { player.Play(); }), Errors::NotOpen);
        QCOMPARE(errorOf([&] { player.Stop(); }), Errors::NotOpen);
        QCOMPARE(errorOf([&] { player.Rewind(); }), Errors::NotOpen);
        // Close on a device that is not open is no error, unlike Play, Stop and Rewind.
        QCOMPARE(errorOf([&] { player.Close(); }), QStringLiteral("(no error)"));
        openClip(player);
        player.Close();
        // Closing twice is allowed too, and Rewind after Close still reports that no device is
        // open.
        QCOMPARE(errorOf([&] { player.Close(); }), QStringLiteral("(no error)"));
        QCOMPARE(errorOf([&] { player.Rewind(); }), Errors::NotOpen);
    }

    // The name keeps its text; backslashes are folders under the current directory.
    void fileNameIsMappedWhenOpened()
    {
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Zadani")));
        QVERIFY(QFile::copy(m_clip, pathOf(QStringLiteral("Zadani/clip.avi"))));
        const QString previous = QDir::currentPath();
        // The current directory is set just for the Open and restored straight after, since the
        // name is resolved against it when opened.
        QVERIFY(QDir::setCurrent(m_dir.path()));
        TMediaPlayer player;
        player.setFileName(QStringLiteral("Zadani\\clip.avi"));
        player.Open();
        QDir::setCurrent(previous);
        QVERIFY(player.isOpen());
        // FileName gives back the text as it was set, not the path it was mapped to.
        QCOMPARE(player.FileName(), QStringLiteral("Zadani\\clip.avi"));

        QStringList asked;
        // A mapper set on the player receives the name text and returns the path to open; here
        // every name opens the fixture's clip.
        player.PathMapper = [&](const QString &name) {
            asked << name;
            return tk::Path::FromText(m_clip);
        };
        player.setFileName(QStringLiteral("ZADANI\\Anything.AVI"));
        player.Open();
        QVERIFY(player.isOpen());
        // The mapper is called once for this Open, with the name unchanged, letter case included.
        QCOMPARE(asked, QStringList{QStringLiteral("ZADANI\\Anything.AVI")});
    }

    void videoGoesToDisplayAndRect()
    {
        QWidget otherPanel(&m_window);
        otherPanel.setGeometry(0, 0, 500, 420);
        otherPanel.show();

        TMediaPlayer player;
        player.setDisplayRect(QRect(0, 0, 50, 50)); // no device open: ignored
        // With no device open, the rect is dropped, not kept for later.
        QCOMPARE(player.DisplayRect(), QRect());
        player.setFileName(m_clip);
        player.Open(); // without a display: plays into nothing
        QVERIFY(!surfaceIn(m_panel));
        player.setDisplay(m_panel);
        // Setting a display after Open puts the surface into it at once.
        QVERIFY(surfaceIn(m_panel));
        QTRY_COMPARE(surfaceIn(m_panel)->geometry(), ClipRect);
        player.Play();

        player.setDisplayRect(QRect(0, 0, 420, 315));
        // The new rect is applied at once, without waiting for events.
        QCOMPARE(surfaceIn(m_panel)->geometry(), QRect(0, 0, 420, 315));
        player.setDisplay(&otherPanel);
        // Moving to another display takes the surface out of the first one and keeps the rect.
        QVERIFY(!surfaceIn(m_panel));
        QCOMPARE(surfaceIn(&otherPanel)->geometry(), QRect(0, 0, 420, 315));
        QTRY_VERIFY(showsPicture(surfaceIn(&otherPanel)));

        // A display that goes away takes the picture with it; the next display gets it again.
        auto *shortLived = new QWidget(&m_window);
        player.setDisplay(shortLived);
        // The display is deleted while it holds the surface. The rect set next is kept and applied
        // when another display is given.
        delete shortLived;
        player.setDisplayRect(QRect(0, 0, 200, 150));
        player.setDisplay(&otherPanel);
        QCOMPARE(surfaceIn(&otherPanel)->geometry(), QRect(0, 0, 200, 150));
        QTRY_VERIFY(showsPicture(surfaceIn(&otherPanel)));

        // The next Open goes back to the video's own size in the remembered display.
        player.Open();
        QVERIFY(surfaceIn(&otherPanel));
        // Opening again returns the surface to the video's own size.
        QTRY_COMPARE(surfaceIn(&otherPanel)->geometry(), ClipRect);
        player.Close();
        QVERIFY(!surfaceIn(&otherPanel));
    }

    void audioFilePlaysWithoutPicture()
    {
        const QString path = pathOf(QStringLiteral("tone.wav"));
        // 20 × 2205 samples at 22050 Hz make a 2-second mono WAV.
        QVERIFY(runPipeline(QStringLiteral("audiotestsrc num-buffers=20 samplesperbuffer=2205 ! "
                                           "audio/x-raw,rate=22050,channels=1 ! wavenc ! filesink location=")
                                + path,
                            path));
        TMediaPlayer player;
        player.setDisplay(m_panel);
        player.setFileName(path);
        player.Open();
        // With no picture stream, no surface is made.
        QVERIFY(!surfaceIn(m_panel));
        player.Play();
        QTRY_VERIFY(player.position() > 300);
    }

    void buttonBar()
    {
        TMediaPlayer player(&m_window);
        // As a child widget, the bar stays hidden until it is shown.
        QVERIFY(player.isHidden());
        QCOMPARE(player.size(), QSize(253, 30));
        const auto button = [&](const char *name) { return player.findChild<QAbstractButton *>(name); };
        const QList<QAbstractButton *> buttons = player.findChildren<QAbstractButton *>();
        // All nine buttons are disabled while no device is open.
        QCOMPARE(buttons.size(), 9);
        for (QAbstractButton *b : buttons)
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName() + " is enabled without a device"));

        player.show();
        openClip(player);
        QVERIFY(button("PlayButton")->isEnabled());
        // Record and Eject stay disabled even with a clip open.
        QVERIFY(!button("RecordButton")->isEnabled());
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

        // Next goes to the end, within 100 ms of the length.
        button("NextButton")->click();
        QVERIFY(qAbs(player.position() - player.length()) <= 100);
        button("PreviousButton")->click();
        QCOMPARE(player.position(), 0);
        button("StepButton")->click();
        button("StepButton")->click();
        // Two steps at 15 frames a second make 2 × 66.7 ≈ 133 ms, within 40 ms.
        QVERIFY(qAbs(player.position() - 2 * 1000 / 15) <= 40);
        button("BackButton")->click();
        // Back one step lands at 66.7 ms, and stepping leaves the device stopped.
        QVERIFY(qAbs(player.position() - 1000 / 15) <= 40);
        QVERIFY(!player.isPlaying());
    }
};

// A full application is used, since these tests show windows.
QTEST_MAIN(TestMediaPlayer)
#include "test_media_player.moc"
