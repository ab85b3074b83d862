#pragma once
// Pictures of the modules menu: the collage background with six module
// labels, the bottom bar of captions and the window icons, and the six
// highlighted labels shown over it while the mouse is on a module.
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

namespace art {

struct MenuModule {
    QRect highlight; // the label is drawn exactly here
    QRect hotSpot;   // the invisible control; it lies on the label
    QString text;
};

struct MenuCaption {
    QRect rect;
    QString text; // a line break where the caption takes two lines
};

QList<MenuModule> menuModules();
QList<MenuCaption> menuBarCaptions(); // the clickable ones, left to right

// The collage with title, bottom bar and window icons, without the labels.
QImage menuScenery();
// The background picture, 800 x 600: the scenery with the six plain labels.
QImage menuBackground(const QImage &scenery);
// The highlighted labels, each the size of its highlight rectangle.
QList<QImage> menuHighlights(const QImage &scenery);

} // namespace art
