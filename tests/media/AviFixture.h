#pragma once
// Writes a minimal AVI file (one video stream, every frame a key frame) from
// frames already encoded. GStreamer's own AVI muxer takes neither Cinepak nor
// Microsoft Video 1, which Windows-era course videos often use.
#include <QByteArray>
#include <QList>
#include <QString>

struct AviVideoFormat {
    QByteArray fourCC; // e.g. "cvid", "CRAM"
    int width = 0;
    int height = 0;
    int framesPerSecond = 0;
    int bitsPerPixel = 24;
};

bool writeAvi(const QString &path, const AviVideoFormat &format, const QList<QByteArray> &frames);
