#pragma once
// The set-up the media device's tests share: the engine module of this build,
// an MJPEG clip (the plainest AVI) and a window with a video panel at the
// player's place.
#include "MediaTestSupport.h"
#include "toolkit/media/MediaModule.h"
#include "toolkit/media/MediaPlayer.h"

#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

class MediaFixture : public QObject {
    Q_OBJECT

protected:
    QTemporaryDir m_dir;
    QString m_clip;
    QWidget m_window;
    QWidget *m_panel = nullptr;

    QString pathOf(const QString &name) const { return m_dir.filePath(name); }

    void openClip(tk::TMediaPlayer &player)
    {
        player.setDisplay(m_panel);
        player.setFileName(m_clip);
        player.Open();
    }

    // The fixture's set-up, for a test case that does more before it.
    void setUpFixture()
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

private Q_SLOTS:
    void initTestCase() { setUpFixture(); }
};
