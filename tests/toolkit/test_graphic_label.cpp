// Effect label: sized to its text, letters in flat gradient bands from top to
// bottom, a light edge up-left and a shadow down-right, nothing else drawn.
#include "toolkit/Fonts.h"
#include "toolkit/GraphicLabel.h"

#include <QTest>

namespace {

const QColor kTop(255, 255, 151), kBottom(191, 223, 255), kLight(234, 255, 234), kShadow(160, 160, 160);

bool isBlack(QColor c)
{
    return c.red() == 0 && c.green() == 0 && c.blue() == 0;
}
// A pixel covered by the light edge alone: a share of 234,255,234 over black.
bool isLightOnly(QColor c)
{
    return !isBlack(c) && std::abs(c.red() - c.blue()) <= 2 && c.green() > c.red();
}
// A pixel covered by the shadow alone: grey.
bool isShadowOnly(QColor c)
{
    return !isBlack(c) && std::abs(c.red() - c.green()) <= 2 && std::abs(c.green() - c.blue()) <= 2;
}

} // namespace

class TestGraphicLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void sizesToText()
    {
        QWidget back;
        auto *label = new tk::TGraphicLabel(&back);
        label->setFont(tk::MakeFont(QStringLiteral("Microsoft Sans Serif"), 37, true));
        label->SetRaised(kLight, kShadow, 1);
        const QFontMetrics metrics(label->font());
        for (const QString &caption : {QStringLiteral("Туристские достопримечательности"), QStringLiteral("Т")}) {
            label->SetCaption(caption);
            QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(caption) + 2, metrics.height() + 2));
        }
        label->SetPosition(49, 53);
        QCOMPARE(label->pos(), QPoint(49, 53));
        QVERIFY(label->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // A large "Т" over black, so that each band is a few rows high: its stem
    // runs from the first band to the last.
    void paintsRaisedGradient()
    {
        QWidget back;
        back.resize(200, 120);
        QPalette palette = back.palette();
        palette.setColor(QPalette::Window, Qt::black);
        back.setPalette(palette);
        back.setAutoFillBackground(true);
        auto *label = new tk::TGraphicLabel(&back);
        label->setFont(tk::MakeFont(QStringLiteral("Microsoft Sans Serif"), 74, true));
        label->SetGradient(kTop, kBottom, 16);
        label->SetRaised(kLight, kShadow, 1);
        label->SetCaption(QStringLiteral("Т"));
        label->SetPosition(10, 10);
        const QImage image = back.grab(label->geometry()).toImage();
        const int w = image.width(), h = image.height();

        QVERIFY(isBlack(image.pixelColor(0, 0)));
        QVERIFY(isBlack(image.pixelColor(w - 1, h - 1)));

        // A row through the stem alone: light edge on its left, shadow on its right.
        const int stemRow = QFontMetrics(label->font()).ascent() * 3 / 4;
        int left = 0, right = w - 1;
        while (left < w && isBlack(image.pixelColor(left, stemRow)))
            ++left;
        while (right > 0 && isBlack(image.pixelColor(right, stemRow)))
            --right;
        QVERIFY(left < right);
        QVERIFY(isLightOnly(image.pixelColor(left, stemRow)));
        QVERIFY(isShadowOnly(image.pixelColor(right, stemRow)));

        // Down the middle of the stem: light edge, band 0 ... band 15 in order, shadow.
        const int column = (left + right) / 2;
        int top = 0, bottom = h - 1;
        while (top < h && isBlack(image.pixelColor(column, top)))
            ++top;
        while (bottom > 0 && isBlack(image.pixelColor(column, bottom)))
            --bottom;
        QVERIFY(isLightOnly(image.pixelColor(column, top)));
        QVERIFY(isShadowOnly(image.pixelColor(column, bottom)));
        QList<int> bands;
        for (int y = top; y <= bottom; ++y)
            for (int band = 0; band < 16; ++band)
                if (image.pixelColor(column, y) == label->BandColor(band) && (bands.isEmpty() || bands.last() != band))
                    bands << band;
        QCOMPARE(bands.size(), 16);
        QCOMPARE(bands.first(), 0);
        QCOMPARE(bands.last(), 15);
        QVERIFY(std::is_sorted(bands.begin(), bands.end()));
        QCOMPARE(label->BandColor(0), kTop);
        QCOMPARE(label->BandColor(15), kBottom);
    }
};

QTEST_MAIN(TestGraphicLabel)
#include "test_graphic_label.moc"
