/*
 * Renders the sample video's frames. drawFrame splits a global frame number into a scene and a
 * frame within it, with FramesPerScene frames per scene. One of five painters (title, globe,
 * mountains, coast, city) then paints the whole frame from that local number, and frames near
 * scene boundaries are darkened so scenes pass through black. Motion depends only on the frame
 * number, and noise gives fixed pseudo-random values, so any frame can be drawn alone and always
 * comes out the same.
 */
#include "SampleScenes.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace sample {
namespace {

// A frame e frames from a boundary gets a black overlay of alpha 255 - 255e/6: e = 0 is solid
// black and e = 3 gives 128.
constexpr int FadeFrames = 6;
const QRectF Frame(0, 0, VideoWidth, VideoHeight);

// A repeatable pseudo-random number in [0, 1) for the stars, windows and peaks.
double noise(int a, int b = 0)
{
    // Two multiplies and two xor-shifts mix a and b, and the low 16 bits over 65536 give the
    // result. The same pair always gives the same value, and changing b gives separate values for
    // one a.
    quint32 h = quint32(a) * 374761393u + quint32(b) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return double((h ^ (h >> 16)) & 0xffff) / 65536.0;
}

void drawCaption(QPainter &p, const QString &text)
{
    QFont font(QStringLiteral("Liberation Sans"), 16, QFont::Bold);
    p.setFont(font);
    // The text sits in a 34-pixel band 8 pixels above the bottom. It is drawn first as a dark
    // shadow 1.5 pixels off, then in white on top.
    const QRectF box(0, VideoHeight - 42, VideoWidth, 34);
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(box.translated(1.5, 1.5), Qt::AlignCenter, text);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, text);
}

void drawStars(QPainter &p, int frame, int count, double maxY)
{
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        // Position and size come from noise(i, n) and never change; only alpha moves, between 10%
        // and 100% of 255, with each star at its own phase.
        const double twinkle = 0.55 + 0.45 * qSin(frame * 0.4 + i * 1.7);
        p.setBrush(QColor(255, 255, 240, int(255 * twinkle)));
        const double size = 1.0 + 1.2 * noise(i, 3);
        p.drawEllipse(QPointF(noise(i, 1) * VideoWidth, noise(i, 2) * maxY), size / 2, size / 2);
    }
}

// --- Title: the words appear letter by letter and settle, a gold rule grows.
void drawTitle(QPainter &p, int frame)
{
    QLinearGradient sky(0, 0, 0, VideoHeight);
    sky.setColorAt(0, QColor(10, 30, 90));
    sky.setColorAt(1, QColor(20, 120, 140));
    p.fillRect(Frame, sky);
    // Faint meridians and parallels drift behind the title.
    p.setPen(QPen(QColor(255, 255, 255, 40), 1));
    p.setBrush(Qt::NoBrush);
    const QPointF centre(VideoWidth / 2.0, VideoHeight / 2.0);
    for (int i = 0; i < 6; ++i) {
        // Each ellipse's phase goes through one full cycle every 120 frames, and its width
        // 200|cos| shrinks to a line and grows back. The i/6 offsets space the six evenly, so the
        // meridians seem to turn.
        const double phase = std::fmod(i / 6.0 + frame / 120.0, 1.0);
        const double rx = 200 * qAbs(qCos(phase * M_PI));
        p.drawEllipse(centre, rx, 140);
    }
    for (int lat = -2; lat <= 2; ++lat)
        p.drawLine(QPointF(20, centre.y() + lat * 50), QPointF(VideoWidth - 20, centre.y() + lat * 50));

    const QString title = QStringLiteral("Туристские регионы мира");
    // One letter appears every 1.2 frames, capped at the title length. At frame 7 shown is 5.83,
    // so letters 0 to 4 are whole and letter 5 is 83% in.
    const double shown = qMin<double>(title.size(), frame / 1.2); // letters visible so far
    QFont font(QStringLiteral("Liberation Serif"), 25, QFont::Bold);
    font.setItalic(true);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    // The start x centres the whole title. Each letter then moves x on by its own width whether it
    // is drawn yet or not, so letters appear in their final places.
    double x = (VideoWidth - metrics.horizontalAdvance(title)) / 2;
    const double baseline = centre.y() + 8;
    for (int i = 0; i < title.size(); ++i) {
        // visible says how far letter i has appeared, from 0 to 1. The letter settles down from 18
        // pixels above while it fades up, with its shadow alongside.
        const double visible = qBound(0.0, shown - i, 1.0);
        if (visible > 0) {
            const double rise = (1 - visible) * 18;
            p.setPen(QColor(0, 0, 0, int(120 * visible)));
            p.drawText(QPointF(x + 2, baseline + 2 - rise), title.at(i));
            p.setPen(QColor(255, 240, 200, int(255 * visible)));
            p.drawText(QPointF(x, baseline - rise), title.at(i));
        }
        x += metrics.horizontalAdvance(title.at(i));
    }
    // The gold rule grows out from the centre between frames 25 and 45; at frame 35 it spans 150
    // pixels.
    const double rule = qBound(0.0, (frame - 25) / 20.0, 1.0);
    if (rule > 0) {
        p.setPen(QPen(QColor(230, 190, 60), 3));
        p.drawLine(QPointF(centre.x() - 150 * rule, baseline + 16), QPointF(centre.x() + 150 * rule, baseline + 16));
    }
    if (frame > 35) {
        p.setFont(QFont(QStringLiteral("Liberation Sans"), 13));
        // The subtitle fades in at 20 alpha per frame from frame 36 and is fully opaque from frame
        // 48.
        p.setPen(QColor(255, 255, 255, qMin(255, (frame - 35) * 20)));
        p.drawText(QRectF(0, baseline + 24, VideoWidth, 30), Qt::AlignCenter, QStringLiteral("Учебный видеофильм"));
    }
}

// --- Globe: continents on a sphere turning west to east.
struct LonLat {
    double lon, lat;
};
// Continent outlines as longitude/latitude points in degrees, east and north positive; each list
// is drawn as one closed polygon.
const QList<QList<LonLat>> Continents = {
    {{-17, 15},
     {-5, 35},
     {10, 37},
     {32, 31},
     {43, 12},
     {51, 11},
     {40, -15},
     {35, -25},
     {20, -35},
     {12, -17},
     {9, 4},
     {-8, 5}},
    {{-10, 36}, {-9, 43}, {-2, 48}, {8, 54}, {10, 58}, {25, 70}, {40, 67}, {40, 45}, {28, 41}, {15, 38}},
    {{40, 45},
     {40, 67},
     {70, 73},
     {140, 72},
     {170, 65},
     {140, 40},
     {120, 22},
     {105, 10},
     {95, 18},
     {80, 8},
     {72, 20},
     {57, 25},
     {48, 30}},
    {{-80, 8}, {-60, 10}, {-35, -7}, {-40, -22}, {-58, -38}, {-70, -52}, {-75, -40}, {-70, -18}, {-81, -5}},
    {{-165, 65},
     {-140, 70},
     {-95, 72},
     {-65, 60},
     {-55, 50},
     {-75, 35},
     {-80, 25},
     {-97, 18},
     {-105, 20},
     {-117, 32},
     {-124, 40},
     {-125, 50},
     {-150, 60}},
    {{114, -22}, {130, -12}, {142, -11}, {153, -28}, {146, -39}, {131, -32}, {115, -34}},
};

// Orthographic view; points on the far side are pulled onto the rim.
QPointF project(LonLat point, double turn, QPointF centre, double radius, bool *visible = nullptr)
{
    const double lon = qDegreesToRadians(point.lon + turn);
    const double lat = qDegreesToRadians(point.lat);
    // Orthographic projection with screen y pointing down: with no turn, longitude 0 at latitude 0
    // lands on centre, and longitude 90 lands on the right rim.
    QPointF offset(radius * qCos(lat) * qSin(lon), -radius * qSin(lat));
    const bool front = qCos(lat) * qCos(lon) >= 0;
    // Far-side points are pushed out to the rim along their own direction, so an outline that
    // crosses the edge ends on the rim instead of folding back over the front. The length check
    // avoids dividing by zero.
    if (!front) {
        const double length = std::hypot(offset.x(), offset.y());
        if (length > 0)
            offset *= radius / length;
    }
    if (visible)
        *visible = front;
    return centre + offset;
}

void drawGlobe(QPainter &p, int frame)
{
    p.fillRect(Frame, QColor(5, 8, 25));
    drawStars(p, frame, 70, VideoHeight);
    const QPointF centre(VideoWidth / 2.0, VideoHeight / 2.0 - 12);
    const double radius = 112;
    // The globe starts turned -60 degrees and turns 4 degrees per frame.
    const double turn = -60 + frame * 4.0;

    QRadialGradient ocean(centre - QPointF(35, 35), radius * 1.4);
    ocean.setColorAt(0, QColor(70, 150, 230));
    ocean.setColorAt(1, QColor(10, 40, 110));
    p.setPen(Qt::NoPen);
    p.setBrush(ocean);
    p.drawEllipse(centre, radius, radius);

    QPainterPath sphere;
    sphere.addEllipse(centre, radius, radius);
    // Clipping to the sphere keeps continent strokes, grid lines and shading inside the disc.
    p.setClipPath(sphere);
    p.setBrush(QColor(70, 150, 60));
    p.setPen(QPen(QColor(40, 100, 40), 1));
    for (const auto &outline : Continents) {
        QPolygonF polygon;
        bool anyVisible = false;
        for (const LonLat &point : outline) {
            bool visible = false;
            polygon << project(point, turn, centre, radius, &visible);
            anyVisible = anyVisible || visible;
        }
        // Outlines with every point on the far side are skipped; partly visible ones are drawn
        // with their hidden points on the rim.
        if (anyVisible)
            p.drawPolygon(polygon);
    }
    // Meridians and parallels, front side only.
    p.setPen(QPen(QColor(255, 255, 255, 55), 1));
    // Meridians are drawn every 30 degrees, sampled every 5 degrees of latitude, keeping only
    // front-side points.
    for (int lon = -180; lon < 180; lon += 30) {
        QPolygonF line;
        for (int lat = -90; lat <= 90; lat += 5) {
            bool visible = false;
            const QPointF at = project({double(lon), double(lat)}, turn, centre, radius, &visible);
            if (visible)
                line << at;
        }
        p.drawPolyline(line);
    }
    // Parallels come out as straight horizontal chords because the axis is not tilted; latitude 30
    // sits 56 pixels above centre with a half-width of 97.
    for (int lat = -60; lat <= 60; lat += 30)
        p.drawLine(QPointF(centre.x() - radius * qCos(qDegreesToRadians(double(lat))),
                           centre.y() - radius * qSin(qDegreesToRadians(double(lat)))),
                   QPointF(centre.x() + radius * qCos(qDegreesToRadians(double(lat))),
                           centre.y() - radius * qSin(qDegreesToRadians(double(lat)))));
    // Light from the upper left, shade on the right.
    QRadialGradient shade(centre - QPointF(40, 40), radius * 2);
    shade.setColorAt(0, QColor(255, 255, 255, 40));
    shade.setColorAt(0.5, QColor(0, 0, 0, 0));
    shade.setColorAt(1, QColor(0, 0, 0, 150));
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
    // Clipping is turned off so the glow ring around the rim can show outside the sphere.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(120, 180, 255, 120), 3));
    p.drawEllipse(centre, radius + 1.5, radius + 1.5);
    drawCaption(p, QStringLiteral("Весь мир"));
}

// --- Mountains: the sun climbs across the sky and the light warms.
QPolygonF ridge(int seed, double baseY, double height, int peaks)
{
    // Points run: the bottom-left corner, then peak and saddle in turn, then the last peak, then
    // the bottom-right corner. Peaks therefore sit at odd indices, with saddles at the even
    // indices between them.
    QPolygonF polygon;
    polygon << QPointF(0, VideoHeight);
    const double step = double(VideoWidth) / peaks;
    for (int i = 0; i <= peaks; ++i) {
        // Peaks rise 0.45 to 1.0 of height above baseY and saddles at most 0.25. For the front
        // ridge (baseY 235, height 150, 3 peaks), peaks lie at y 85 to 167.5 and saddles at 197.5
        // to 235.
        polygon << QPointF(i * step, baseY - height * (0.45 + 0.55 * noise(seed, i)));
        if (i < peaks)
            polygon << QPointF(i * step + step / 2, baseY - height * 0.25 * noise(seed + 7, i));
    }
    polygon << QPointF(VideoWidth, VideoHeight);
    return polygon;
}

void drawMountains(QPainter &p, int frame)
{
    // t runs from 0 on the first frame to 1 on the last. The sun moves right from x 40 to 380,
    // rises from y 150 to 40 at mid-scene, then sinks back.
    const double t = double(frame) / (FramesPerScene - 1);
    const QPointF sun(40 + t * 340, 150 - 110 * qSin(t * M_PI));
    QLinearGradient sky(0, 0, 0, 220);
    sky.setColorAt(0, QColor(60, 120, 200));
    sky.setColorAt(1, QColor(250, int(170 + 60 * t), int(120 + 100 * t)));
    p.fillRect(Frame, sky);
    QRadialGradient glow(sun, 60);
    glow.setColorAt(0, QColor(255, 250, 200, 200));
    glow.setColorAt(1, QColor(255, 230, 150, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(sun, 60, 60);
    p.setBrush(QColor(255, 225, 90));
    p.drawEllipse(sun, 20, 20);

    p.setBrush(QColor(140, 160, 195));
    p.drawPolygon(ridge(11, 200, 110, 5));
    const QPolygonF front = ridge(23, 235, 150, 3);
    p.setBrush(QColor(85, 95, 120));
    p.drawPolygon(front);
    // Snow on the high peaks of the front ridge.
    p.setBrush(QColor(245, 248, 255));
    // Every interior point is tested. Points below y 170 are skipped, which leaves out all the
    // front ridge's saddles (at 197.5 or lower) and its lower peaks.
    for (int i = 1; i + 1 < front.size(); ++i) {
        const QPointF peak = front[i];
        if (peak.y() > 170)
            continue;
        // Higher peaks get larger caps: a peak at y 100 gets a cap of 38.25.
        const double cap = (185 - peak.y()) * 0.45;
        const QPointF left = front[i - 1], right = front[i + 1];
        // along walks from the peak towards a neighbour by cap over the drop to it, landing cap
        // pixels lower; qMax keeps the divisor at least 1.
        const auto along = [&](QPointF to) { return peak + (to - peak) * (cap / qMax(1.0, to.y() - peak.y())); };
        // The fourth point lies only 0.6 cap below the peak, which cuts a notch into the cap's
        // lower edge.
        p.drawPolygon(QPolygonF{peak, along(right), peak + QPointF(0, cap * 0.6), along(left)});
    }
    QLinearGradient valley(0, 250, 0, VideoHeight);
    valley.setColorAt(0, QColor(80, 150, 70));
    valley.setColorAt(1, QColor(40, 100, 40));
    p.setBrush(valley);
    // The valley is drawn last so it covers the mountain bases.
    p.drawPolygon(ridge(37, 290, 45, 6));
    drawCaption(p, QStringLiteral("Горы"));
}

// --- Coast: a ship sails across a rolling sea under drifting clouds.
void drawCoast(QPainter &p, int frame)
{
    const double horizon = 165;
    QLinearGradient sky(0, 0, 0, horizon);
    sky.setColorAt(0, QColor(80, 160, 235));
    sky.setColorAt(1, QColor(200, 230, 250));
    p.fillRect(QRectF(0, 0, VideoWidth, horizon), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    for (int i = 0; i < 4; ++i) {
        // Clouds drift right at 0.6, 0.9, 1.2 and 1.5 pixels per frame from fixed starts, wrapping
        // every 520 pixels over x -60 to 460.
        const double x = std::fmod(noise(i, 5) * 500 + frame * (0.6 + 0.3 * i), 520.0) - 60;
        const double y = 25 + 30 * noise(i, 6);
        p.drawEllipse(QPointF(x, y), 32, 11);
        p.drawEllipse(QPointF(x + 22, y - 7), 22, 11);
        p.drawEllipse(QPointF(x - 20, y + 2), 20, 8);
    }
    QLinearGradient sea(0, horizon, 0, VideoHeight);
    sea.setColorAt(0, QColor(20, 100, 160));
    sea.setColorAt(1, QColor(10, 60, 120));
    p.fillRect(QRectF(0, horizon, VideoWidth, VideoHeight - horizon), sea);
    p.setPen(QPen(QColor(255, 255, 255, 90), 1.5));
    for (int row = 0; row < 7; ++row) {
        // Rows sit 10, 13.5, 24, 41.5, 66, 97.5 and 136 pixels below the horizon, spreading out
        // towards the viewer, and their swing grows from 1 to 4 pixels.
        const double y = horizon + 10 + row * row * 3.5;
        QPolygonF wave;
        for (int x = 0; x <= VideoWidth; x += 6)
            wave << QPointF(x, y + (1 + row * 0.5) * qSin(x * 0.05 + frame * 0.35 + row));
        p.drawPolyline(wave);
    }

    // The ship, bobbing as it goes.
    const double x = -70 + frame * (VideoWidth + 140.0) / FramesPerScene;
    const double y = horizon + 32 + 2.5 * qSin(frame * 0.5);
    // Translating to the waterline and rolling by up to 2.5 degrees lets the hull and sails be
    // drawn in ship coordinates; restore undoes both before the shore is drawn.
    p.save();
    p.translate(x, y);
    p.rotate(2.5 * qSin(frame * 0.5 + 1));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 60, 30));
    p.drawPolygon(QPolygonF{{-40, 0}, {40, 0}, {30, 14}, {-32, 14}});
    p.setBrush(QColor(60, 40, 20));
    p.drawRect(QRectF(-1.5, -62, 3, 62));
    p.setBrush(QColor(250, 250, 240));
    p.drawPolygon(QPolygonF{{3, -58}, {3, -6}, {34, -8}});
    p.drawPolygon(QPolygonF{{-3, -52}, {-3, -6}, {-28, -8}});
    p.setBrush(QColor(200, 30, 30));
    p.drawPolygon(QPolygonF{{1.5, -62}, {1.5, -54}, {14, -58}});
    p.restore();

    // Sandy shore and a palm in the foreground.
    QPainterPath shore;
    shore.moveTo(0, 240);
    shore.cubicTo(90, 250, 150, 290, 200, VideoHeight);
    shore.lineTo(0, VideoHeight);
    shore.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 210, 150));
    p.drawPath(shore);
    // The trunk is a 7-pixel round-capped stroke along an open curve, so the brush is cleared
    // before drawing it.
    p.setPen(QPen(QColor(120, 80, 40), 7, Qt::SolidLine, Qt::RoundCap));
    QPainterPath trunk;
    trunk.moveTo(55, 300);
    trunk.quadTo(50, 230, 80, 175);
    p.setBrush(Qt::NoBrush);
    p.drawPath(trunk);
    p.setPen(QPen(QColor(30, 120, 40), 5, Qt::SolidLine, Qt::RoundCap));
    // Fronds start at the crown (80,175) at -170 to 10 degrees in 36-degree steps; their bend and
    // tip move together by up to 4 pixels.
    const double sway = 4 * qSin(frame * 0.3);
    for (int i = 0; i < 6; ++i) {
        const double angle = qDegreesToRadians(-170.0 + i * 36);
        QPainterPath leaf;
        leaf.moveTo(80, 175);
        leaf.quadTo(80 + 30 * qCos(angle), 165 + 30 * qSin(angle) + sway, 80 + 50 * qCos(angle),
                    180 + 40 * qSin(angle) + 15 + sway);
        p.drawPath(leaf);
    }
    drawCaption(p, QStringLiteral("Морские побережья"));
}

// --- City at night: windows go on and off, a beacon blinks, stars twinkle.
void drawCity(QPainter &p, int frame)
{
    QLinearGradient sky(0, 0, 0, VideoHeight);
    sky.setColorAt(0, QColor(5, 5, 30));
    sky.setColorAt(1, QColor(40, 30, 80));
    p.fillRect(Frame, sky);
    drawStars(p, frame, 60, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 245, 210));
    p.drawEllipse(QPointF(340, 55), 22, 22);
    p.setBrush(QColor(5, 5, 30));
    p.drawEllipse(QPointF(330, 49), 20, 20);

    int x = 0;
    // Buildings are laid left to right until x passes the frame's width. b sets each building's
    // width (34 to 63) and height (70 to 219).
    for (int b = 0; x < VideoWidth; ++b) {
        const int width = 34 + int(30 * noise(b, 9));
        const int height = 70 + int(150 * noise(b, 10));
        const int top = VideoHeight - 20 - height;
        p.setBrush(QColor(20 + b % 3 * 6, 22, 40 + b % 2 * 10));
        // The rect is 3 pixels narrower than its step, leaving a gap, and reaches the bottom edge
        // under the ground strip drawn later.
        p.drawRect(x, top, width - 3, height + 20);
        for (int wy = top + 8; wy < VideoHeight - 26; wy += 12)
            for (int wx = x + 5; wx < x + width - 10; wx += 9) {
                // Each window changes now and then, at its own moment.
                const int slot = (frame + int(40 * noise(wx, wy))) / 20;
                // A new slot gives a new draw, so each window is re-decided every 20 frames; it is
                // lit when the draw is below 0.45.
                if (noise(wx * 31 + slot, wy) < 0.45) {
                    p.setBrush(QColor(255, 220, 120));
                    p.drawRect(wx, wy, 4, 6);
                }
            }
        // Only buildings taller than 190 carry a beacon, and it shows for five frames of every
        // ten.
        if (height > 190 && frame % 10 < 5) {
            p.setBrush(QColor(255, 40, 40));
            p.drawEllipse(QPointF(x + (width - 3) / 2.0, top - 3), 3, 3);
        }
        x += width;
    }
    p.setBrush(QColor(15, 15, 25));
    p.drawRect(0, VideoHeight - 20, VideoWidth, 20);
    drawCaption(p, QStringLiteral("Города мира"));
}

} // namespace

// Every scene fills the whole frame first, so the new image needs no clearing.
QImage drawFrame(int frame)
{
    QImage image(VideoWidth, VideoHeight, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Frames past the fourth scene all go to the city, through default.
    const int scene = frame / FramesPerScene;
    const int local = frame % FramesPerScene;
    switch (scene) {
    case 0:
        drawTitle(p, local);
        break;
    case 1:
        drawGlobe(p, local);
        break;
    case 2:
        drawMountains(p, local);
        break;
    case 3:
        drawCoast(p, local);
        break;
    default:
        drawCity(p, local);
        break;
    }
    // Scenes pass through black from one to the next; the video itself starts
    // on the title's picture and ends on the city, not on black frames.
    const int fromStart = scene == 0 ? FadeFrames : local;
    const int toEnd = scene == SceneCount - 1 ? FadeFrames : FramesPerScene - 1 - local;
    // The nearer boundary decides: local 2 in scene 2 gives an edge of 2 and an overlay alpha of
    // 170.
    const int edge = qMin(fromStart, toEnd);
    if (edge < FadeFrames)
        p.fillRect(Frame, QColor(0, 0, 0, 255 - 255 * edge / FadeFrames));
    return image;
}

} // namespace sample
