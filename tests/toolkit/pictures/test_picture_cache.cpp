// Content pictures decoded once per version of their file: a rewritten or
// replaced file shows at once, a known version is not decoded again, and the
// cache keeps to its byte limit.
#include "toolkit/base/Exception.h"
#include "toolkit/pictures/PictureCache.h"
#include "tools/bmp/BmpWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

QImage Filled(QRgb colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

QByteArray Bmp(const QImage &image)
{
    return tk::EncodeBmp(image, tk::BmpKind{24});
}

} // namespace

class TestPictureCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void cacheFollowsFileVersions();
    void cacheStaysWithinItsLimit();

private:
    QString Write(const QString &name, const QByteArray &content);
    QTemporaryDir m_dir;
};

QString TestPictureCache::Write(const QString &name, const QByteArray &content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A file is decoded once per version: the same version comes from the cache,
// a file rewritten in place (same size, modification time set back) or
// replaced by another shows at once, and one that went is an error again.
void TestPictureCache::cacheFollowsFileVersions()
{
    tk::PictureCache cache(64 * 1024 * 1024);
    const QString path = Write("cached.bmp", Bmp(Filled(qRgb(255, 0, 0))));
    const QByteArray native = QFile::encodeName(path);
    const QString shown = QStringLiteral("picture\\1.bmp");
    const auto colour = [&] { return cache.Load(tk::Path(native), shown).image.pixel(5, 5) & 0xFFFFFFu; };

    QCOMPARE(colour(), 0xFF0000u);
    const qint64 key = cache.Load(tk::Path(native), shown).image.cacheKey();
    QCOMPARE(cache.Decodes(), 1);

    struct stat before;
    QCOMPARE(::stat(native.constData(), &before), 0);
    Write("cached.bmp", Bmp(Filled(qRgb(0, 255, 0))));
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, native.constData(), times, 0), 0);
    QCOMPARE(colour(), 0x00FF00u);
    QVERIFY(cache.Load(tk::Path(native), shown).image.cacheKey() != key);

    const QString other = Write("other.bmp", Bmp(Filled(qRgb(0, 0, 255))));
    QVERIFY(QFile::remove(path) && QFile::rename(other, path));
    QCOMPARE(colour(), 0x0000FFu);
    QCOMPARE(cache.Decodes(), 3);
    QCOMPARE(cache.Count(), 1);

    QVERIFY(QFile::remove(path));
    QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    try {
        cache.Load(tk::Path(native), shown);
        QFAIL("a FIFO in place of a cached picture was served");
    } catch (const tk::EFOpenError &e) {
        QCOMPARE(e.Message(), QStringLiteral("Cannot open file ") + shown);
    }
}

// The least recently used pictures go when the limit is passed; a picture
// larger than the whole limit is decoded every time and never kept.
void TestPictureCache::cacheStaysWithinItsLimit()
{
    const qint64 one = Filled(0).sizeInBytes();
    tk::PictureCache cache(2 * one + one / 2);
    QList<QByteArray> paths;
    for (int i = 0; i < 3; ++i)
        paths << QFile::encodeName(Write(QStringLiteral("limit%1.bmp").arg(i), Bmp(Filled(qRgb(i, i, i)))));
    for (const QByteArray &path : {paths[0], paths[1], paths[0], paths[2]})
        cache.Load(tk::Path(path), QStringLiteral("x.bmp"));
    QCOMPARE(cache.Decodes(), 3);
    QCOMPARE(cache.Count(), 2);
    QVERIFY(cache.Bytes() <= 2 * one + one / 2);
    cache.Load(tk::Path(paths[0]), QStringLiteral("x.bmp")); // used recently: still there
    QCOMPARE(cache.Decodes(), 3);
    cache.Load(tk::Path(paths[1]), QStringLiteral("x.bmp")); // the least recently used went
    QCOMPARE(cache.Decodes(), 4);

    tk::PictureCache tiny(one / 2);
    tiny.Load(tk::Path(paths[0]), QStringLiteral("x.bmp"));
    tiny.Load(tk::Path(paths[0]), QStringLiteral("x.bmp"));
    QCOMPARE(tiny.Decodes(), 2);
    QCOMPARE(tiny.Bytes(), 0);
}

QTEST_GUILESS_MAIN(TestPictureCache)
#include "test_picture_cache.moc"
