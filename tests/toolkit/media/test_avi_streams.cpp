// The streams an AVI's headers name, read from the start of a file that may
// be cut short or damaged anywhere: never more than is there.
#include "toolkit/media/AviStreams.h"

#include <QFile>
#include <QtEndian>
#include <QtTest>

using tk::AviStreams;
using tk::ReadAviStreams;

class TestAviStreams : public QObject {
    Q_OBJECT

    QByteArray m_head; // the sample course video's start: MPEG-4 part 2 with 16-bit PCM

private Q_SLOTS:
    void initTestCase()
    {
        QFile video(QStringLiteral(SAMPLE_COURSE_VIDEO));
        QVERIFY(video.open(QIODevice::ReadOnly));
        m_head = video.read(tk::AviHeaderBytes);
    }

    void namesBothStreams()
    {
        const AviStreams streams = ReadAviStreams(m_head);
        QVERIFY(streams.hasPicture && streams.hasSound);
        QCOMPARE(streams.picture, QStringLiteral("MPEG-4 part 2"));
        QCOMPARE(streams.sound, QStringLiteral("PCM 16-bit"));
        QCOMPARE(streams.soundDetail, QStringLiteral("11025 Hz, mono"));
    }

    // Every cut of the header list gives the streams wholly within it and
    // nothing made up from beyond its end.
    void cutAnywhere()
    {
        const qsizetype headers = m_head.indexOf("movi");
        QVERIFY(headers > 0);
        for (qsizetype length = 0; length < headers; ++length) {
            const AviStreams streams = ReadAviStreams(m_head.left(length));
            QVERIFY(!streams.hasSound || streams.sound == QStringLiteral("PCM 16-bit"));
            QVERIFY(!streams.hasPicture || streams.picture == QStringLiteral("MPEG-4 part 2"));
        }
    }

    // A chunk size at the limits (0, odd, past the end, the largest) in place
    // of each size field of the headers.
    void sizesAtTheLimits()
    {
        const QByteArray headers = m_head.left(m_head.indexOf("movi"));
        for (const quint32 size : {0u, 1u, 0x7fffffffu, 0xfffffffeu, 0xffffffffu})
            for (qsizetype at = 4; at + 4 <= headers.size(); at += 2) {
                QByteArray damaged = headers;
                qToLittleEndian(size, damaged.data() + at);
                const AviStreams streams = ReadAviStreams(damaged);
                QVERIFY(!streams.hasSound || !streams.sound.isEmpty());
            }
    }
};

QTEST_MAIN(TestAviStreams)
#include "test_avi_streams.moc"
