#pragma once
// The fifteen album illustrations, in album order (1-3 natural, 4-6 cultural,
// 7-9 entertainment, 10-12 sports and recreation, 13-15 historical).
#include <QImage>

namespace album {

QImage Waterfall();
QImage MountainLake();
QImage Canyon();
QImage Theatre();
QImage Museum();
QImage Cathedral();
QImage FerrisWheelPark();
QImage CircusTent();
QImage Aquapark();
QImage SkiSlope();
QImage YachtRegatta();
QImage HikingTrail();
QImage FortressWall();
QImage Amphitheatre();
QImage Lighthouse();

} // namespace album
