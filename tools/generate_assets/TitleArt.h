#pragma once
// Pictures of the title screen: the forest waterfall background with the
// course title and four labels, the arrow, and the highlighted labels that
// the sample content folder shows on hover.
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace art {

struct TitleLabel {
    QRect rect; // client pixels; the hot spot lies exactly over it
    QString text;
};

// The four labels, in hot spot order.
QList<TitleLabel> titleLabels();

// The framed photograph with the course title, without the labels.
QImage titleScenery();
// The background picture, 800 x 600: the scenery with the four plain labels.
QImage titleBackground(const QImage &scenery);
// The arrow, 49 x 42, on the frame corner cut from the scenery.
QImage titleArrow(const QImage &scenery);
// The highlighted labels, each its rectangle's size, on the scenery behind it.
QList<QImage> titleHoverLabels(const QImage &scenery);

} // namespace art
