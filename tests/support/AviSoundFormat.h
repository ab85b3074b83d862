#pragma once
// Rewrites the coding of an AVI's first sound stream (the format tag of its
// stream format), leaving the sound data as it is: a sound no decoder knows.
#include <QFile>
#include <QtEndian>

inline bool SetAviSoundFormat(const QString &path, quint16 formatTag)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray data = file.read(64 * 1024);
    const qsizetype sound = data.indexOf("auds");
    const qsizetype format = sound < 0 ? -1 : data.indexOf("strf", sound);
    if (format < 0 || format + 10 > data.size())
        return false;
    qToLittleEndian(formatTag, data.data() + format + 8);
    return file.seek(0) && file.write(data) == data.size();
}
