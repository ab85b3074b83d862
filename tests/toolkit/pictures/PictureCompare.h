#pragma once
// Picture comparison shared by the bitmap tests.
#include <QImage>
#include <QString>

// The first pixel that differs by more than `tolerance` per channel (alpha
// too when asked), as text; empty when the pictures agree.
inline QString FirstDifference(const QImage &expected, const QImage &actual, int tolerance, bool withAlpha = false)
{
    if (expected.size() != actual.size())
        return QStringLiteral("size %1x%2, expected %3x%4")
            .arg(actual.width())
            .arg(actual.height())
            .arg(expected.width())
            .arg(expected.height());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb e = expected.pixel(x, y), a = actual.pixel(x, y);
            const bool same = qAbs(qRed(e) - qRed(a)) <= tolerance && qAbs(qGreen(e) - qGreen(a)) <= tolerance
                && qAbs(qBlue(e) - qBlue(a)) <= tolerance && (!withAlpha || qAbs(qAlpha(e) - qAlpha(a)) <= tolerance);
            if (!same)
                return QStringLiteral("pixel %1,%2: expected %3, got %4")
                    .arg(x)
                    .arg(y)
                    .arg(e, 8, 16, QLatin1Char('0'))
                    .arg(a, 8, 16, QLatin1Char('0'));
        }
    return QString();
}
