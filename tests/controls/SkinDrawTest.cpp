/*
 * Tests how skins from a SkinSet are painted. DrawSkin draws an image at its natural size or at a
 * given size, turns it about its centre for a nonzero angle, and accepts the id as numeric text.
 * DrawSkinBelow and DrawSkinLeftOf draw the part of an image past a row or column cut. The
 * SkinDrawShipped tests compare cached, copied and whole-pixel draws of the loaded skins with
 * plain QPainter draws, pixel for pixel, at ratios 1, 2 and 1.5. Further tests cover TextOrigin,
 * the skin font, text placement and SkinLayer's sizes, copies and device pixel ratios.
 */
#include "SkinTestSupport.h"

#include "controls/SkinDraw.h"
#include "controls/SkinFont.h"
#include "controls/SkinLayer.h"
#include "controls/SkinSet.h"
#include "controls/SliderLayout.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>

#include <functional>
#include <vector>

using skintest::Drawn;
using skintest::Solid;
using skintest::Surface;

namespace {

// A 20 x 10 test image: left half red, right half blue, so rotations show.
class SkinDraw : public ::testing::Test {
protected:
    // Skin 150 gets red and blue halves so that a turn can be seen, and skin 151 gets a plain 6 x
    // 8 image for the part tests.
    SkinDraw() {
        QImage two = Solid(20, 10, Qt::red);
        QPainter p(&two);
        p.fillRect(10, 0, 10, 10, Qt::blue);
        p.end();
        skins.Set(150, two);
        skins.Set(151, Solid(6, 8, Qt::green));
    }
    // Each test gets its own set, so a test may replace 151 without affecting the others.
    SkinSet skins;
};

TEST_F(SkinDraw, NaturalSizeAtItsPlaceWhenHeightIsZero) {
    QImage out = Surface(60, 40);
    QPainter p(&out);
    // The arguments after the id are x, y, angle, width and height. With a height of 0, the width
    // of 99 is ignored and the natural 20 x 10 is drawn.
    DrawSkin(skins, p, 150, 7, 9, 0, 99, 0);
    p.end();
    EXPECT_EQ(Drawn(out), QRect(7, 9, 20, 10));
}

TEST_F(SkinDraw, ScaledWhenHeightIsGiven) {
    QImage out = Surface(60, 40);
    QPainter p(&out);
    DrawSkin(skins, p, 150, 1, 2, 0, 40, 30);
    p.end();
    EXPECT_EQ(Drawn(out), QRect(1, 2, 40, 30));
}

TEST_F(SkinDraw, AngleZeroKeepsTheCallersTransform) {
    QImage out = Surface(60, 40);
    QPainter p(&out);
    p.translate(10, 10);
    // At the default angle of 0 the caller's translate(10, 10) is kept and adds to (2, 3), which
    // gives (12, 13).
    DrawSkin(skins, p, 150, 2, 3);
    EXPECT_TRUE(p.transform().isTranslating());
    p.end();
    EXPECT_EQ(Drawn(out), QRect(12, 13, 20, 10));
}

TEST_F(SkinDraw, Angle360ResetsTheTransformAndDrawsUnrotated) {
    QImage out = Surface(60, 40);
    QPainter p(&out);
    p.translate(30, 20);
    // An angle of 360 is not handled like 0: the transform ends as identity, so the caller's
    // translation is dropped and the image lands at (2, 3) with red still on the left.
    DrawSkin(skins, p, 150, 2, 3, 360);
    EXPECT_TRUE(p.transform().isIdentity());
    p.end();
    EXPECT_EQ(Drawn(out), QRect(2, 3, 20, 10));
    EXPECT_EQ(out.pixel(4, 5), QColor(Qt::red).rgba());
}

TEST_F(SkinDraw, OtherAnglesTurnAboutTheImageCentreWhateverXAndY) {
    QImage out = Surface(60, 40);
    QPainter p(&out);
    p.translate(25, 25);
    // A turn ignores x, y and the caller's translation. The image turns about its own centre (10,
    // 5) from the origin, and the painter's transform is reset to identity afterwards.
    DrawSkin(skins, p, 150, 40, 30, 180);
    EXPECT_TRUE(p.transform().isIdentity());
    p.end();
    // Half a turn about (10, 5): the halves swap, the box stays put.
    EXPECT_EQ(Drawn(out), QRect(0, 0, 20, 10));
    EXPECT_EQ(out.pixel(3, 5), QColor(Qt::blue).rgba());
    EXPECT_EQ(out.pixel(16, 5), QColor(Qt::red).rgba());
}

TEST_F(SkinDraw, QuarterTurnStandsTheImageUpAroundItsCentre) {
    QImage out = Surface(60, 40);
    QPainter p(&out);
    // Turned about (10, 5), the 20 x 10 image spans x 5 to 14 and y -5 to 14, and clipping at y 0
    // leaves (5, 0, 10, 15).
    DrawSkin(skins, p, 150, 0, 0, 90);
    p.end();
    // 10 wide and 20 tall about (10, 5); the part above y 0 is off the surface.
    EXPECT_EQ(Drawn(out), QRect(5, 0, 10, 15));
    // Clockwise: the red (left) half ends up on top, blue below.
    EXPECT_EQ(out.pixel(10, 1), QColor(Qt::red).rgba());
    EXPECT_EQ(out.pixel(10, 12), QColor(Qt::blue).rgba());
}

TEST_F(SkinDraw, IdTextIsRoundedAndNonNumbersDrawNothing) {
    QImage out = Surface(60, 40);
    QPainter p(&out);
    // Text that is not a number, empty text and a value too large for an id draw nothing.
    DrawSkin(skins, p, u"abc", 0, 0);
    DrawSkin(skins, p, u"", 0, 0);
    DrawSkin(skins, p, u"1e99", 0, 0);
    EXPECT_TRUE(Drawn(out).isEmpty());
    // 150.4 rounds to id 150.
    DrawSkin(skins, p, u"150.4", 0, 0);
    p.end();
    EXPECT_EQ(Drawn(out), QRect(0, 0, 20, 10));
}

TEST_F(SkinDraw, EmptyOrOutOfRangeIdsDrawNothing) {
    QImage out = Surface(60, 40);
    QPainter p(&out);
    // None of these ids has an image in this set, whether it is inside the table but unset or
    // outside it. Passing a negative id must not fault either.
    for (int id : {0, 100, 152, 394, 395, 500, 501, -1}) DrawSkin(skins, p, id, 0, 0);
    DrawSkinBelow(skins, p, 152, 0);
    DrawSkinLeftOf(skins, p, 152, 5);
    p.end();
    EXPECT_TRUE(Drawn(out).isEmpty());
}

// The cut is in image pixels: rows for DrawSkinBelow and columns for DrawSkinLeftOf.
struct PartCase {
    int cut;
    QRect below;  // what DrawSkinBelow(cut) draws of the 6 x 8 image
    QRect leftOf; // what DrawSkinLeftOf(cut) draws
};

class SkinDrawPart : public SkinDraw, public ::testing::WithParamInterface<PartCase> {};

TEST_P(SkinDrawPart, DrawsInPlace) {
    const PartCase c = GetParam();
    QImage below = Surface(20, 20), left = Surface(20, 20);
    QPainter pb(&below), pl(&left);
    DrawSkinBelow(skins, pb, 151, c.cut);
    DrawSkinLeftOf(skins, pl, 151, c.cut);
    pb.end();
    pl.end();
    EXPECT_EQ(Drawn(below), c.below);
    EXPECT_EQ(Drawn(left), c.leftOf);
}

// On the 6 x 8 image, cut 3 draws rows 3 to 7 below and columns 0 to 2 to the left. A negative cut
// gives the whole image below and nothing to the left. A cut past the size gives the reverse.
INSTANTIATE_TEST_SUITE_P(Cuts, SkinDrawPart,
                         ::testing::Values(PartCase{0, QRect(0, 0, 6, 8), QRect()},
                                           PartCase{3, QRect(0, 3, 6, 5), QRect(0, 0, 3, 8)},
                                           PartCase{6, QRect(0, 6, 6, 2), QRect(0, 0, 6, 8)},
                                           PartCase{8, QRect(), QRect(0, 0, 6, 8)},
                                           PartCase{-2, QRect(0, 0, 6, 8), QRect()},
                                           PartCase{40, QRect(), QRect(0, 0, 6, 8)}));

// What DrawSkin drew before the cache: every skin straight from its image
// with the smooth hint, over a background that is not transparent.
QImage Busy(int w, int h) {
    // Every pixel is opaque and varies with x and y, so a difference in placement, filtering or
    // blending changes some pixel that is compared.
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.setPixel(x, y, qRgba((x * 7) & 255, (y * 5) & 255, (x * y) & 255, 255));
    return out;
}

// Busy(w, h) for a device of `ratio`: w x h logical pixels.
QImage Busy(int w, int h, qreal ratio) {
    // The pixel size is rounded. At 1.5, 200 becomes 300, and 127 x 167 becomes 191 x 251 because
    // qRound takes 190.5 and 250.5 up.
    QImage out = Busy(qRound(w * ratio), qRound(h * ratio));
    out.setDevicePixelRatio(ratio);
    return out;
}

// Tall fills drawn 1:1, stretched skins and the turned knob come from the
// cache or skip the filtering; the pixels must be those of the direct draw
// of the image for the device's ratio, at 1x, 2x and 150 %.
TEST(SkinDrawShipped, CachedAndWholePixelDrawsGiveTheDirectDrawsPixels) {
    const SkinSet &skins = LoadSkins();
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        // ForRatio picks the image a device of this ratio uses, and the assertion checks that it
        // carries that ratio.
        const QImage fill = skins.ForRatio(113, ratio); // band strip fill, 43 x 178
        const QImage knob = skins.ForRatio(182, ratio);
        const QImage marker = skins.ForRatio(325, ratio);
        ASSERT_EQ(fill.devicePixelRatio(), ratio);
        struct Case {
            const char *name;
            std::function<void(QPainter &)> viaSkinDraw, direct;
        };
        const std::vector<Case> cases{
            {"tall skin 1:1, translated",
             [](QPainter &p) {
                 p.translate(3, 4);
                 DrawSkin(LoadSkins(), p, 113, 2, 1);
             },
             [&](QPainter &p) {
                 p.translate(3, 4);
                 // The direct draw puts the ratio's image into its logical rectangle, under the
                 // same translation.
                 p.drawImage(QRectF(QPointF(2, 1), fill.deviceIndependentSize()), fill);
             }},
            {"fill below a row", [](QPainter &p) { DrawSkinBelow(LoadSkins(), p, 113, 37); },
             [&](QPainter &p) {
                 // At ratio 1, rows 37 to 177 are copied with an integer source rectangle. At 1.5
                 // the source starts at y 55.5 and is 211.5 device rows tall, so a QRectF source
                 // is used.
                 if (ratio == 1)
                     p.drawImage(QPoint(0, 37), fill, QRect(0, 37, 43, 178 - 37));
                 else
                     p.drawImage(QRectF(0, 37, 43, 178 - 37), fill,
                                 QRectF(0, 37 * ratio, 43 * ratio, (178 - 37) * ratio));
             }},
            {"stretched marker",
             [](QPainter &p) { DrawSkin(LoadSkins(), p, 325, 5, 6, 0, 41, 41); },
             [&](QPainter &p) { p.drawImage(QRectF(5, 6, 41, 41), marker); }},
        };
        for (const Case &c : cases) {
            QImage cached = Busy(200, 200, ratio), direct = Busy(200, 200, ratio);
            // Both surfaces get the same smooth hint before drawing, so only the drawing path
            // differs between them.
            for (auto [image, draw] : {std::pair{&cached, c.viaSkinDraw}, {&direct, c.direct}}) {
                QPainter p(image);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                draw(p);
            }
            // QImage equality compares every pixel, so a single differing value fails the case.
            EXPECT_EQ(cached, direct) << c.name << " at " << ratio;
        }
        // The direct draw turns about (63.5, 63.5), the centre of the 127 x 127 knob, on a surface
        // that is 40 pixels taller than the knob.
        for (double angle : {-133.0, -47.5, 12.0, 90.0, 133.0}) {
            QImage cached = Busy(127, 167, ratio), direct = Busy(127, 167, ratio);
            {
                QPainter p(&cached);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                DrawSkin(skins, p, 182, 0, 0, angle);
            }
            {
                QPainter p(&direct);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.translate(63.5, 63.5);
                p.rotate(angle);
                p.drawImage(QRectF(-63.5, -63.5, 127, 127), knob);
            }
            EXPECT_EQ(cached, direct) << "knob at " << angle << ", ratio " << ratio;
        }
    }
    // A count above zero shows that at least one draw went through the kept derived images.
    EXPECT_GT(skins.DerivedCount(), 0) << "the cached paths ran";
}

// The stretched fill of slider type 4 is drawn whole once and then copied
// up to the thumb: the pixels must be those of stretching the image's
// columns up to the cut on every paint, at 1x, 2x and 150 %.
TEST(SkinDrawShipped, StretchedFillCopiedUpToACutGivesTheStretchedDrawsPixels) {
    // Slider type 4's fill transform must be more than a translation, or the stretch would not be
    // tested.
    const QTransform stretch = SliderLayout::For(4, 0, 0, 0, 0).fillImage;
    ASSERT_GT(stretch.type(), QTransform::TxTranslate);
    const int fill = 141, width = LoadSkins().Size(fill).width();
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        SkinLayer whole;
        // The layer's 124 x 42 size is logical; Create multiplies it by the ratio in device
        // pixels.
        whole.Create(QSize(124, 42), ratio);
        {
            QPainter p(&whole.Image());
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setTransform(stretch);
            DrawSkin(LoadSkins(), p, fill, 0, 0);
        }
        // The cuts include 0, single columns, and the last column and full width of the fill
        // image.
        for (const int cut : {0, 1, 2, 37, 64, width - 1, width}) {
            QImage copied = Busy(124, 42, ratio), stretched = Busy(124, 42, ratio);
            {
                QPainter p(&copied);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                // DrawLeftOf takes a layer x, so the image column is mapped through the stretch
                // first. A cut of 0 skips the copy, just as DrawSkinLeftOf draws nothing at column
                // 0.
                if (cut > 0) whole.DrawLeftOf(p, stretch.map(QPointF(cut, 0)).x());
            }
            {
                QPainter p(&stretched);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.setTransform(stretch, true);
                DrawSkinLeftOf(LoadSkins(), p, fill, cut);
            }
            EXPECT_EQ(copied, stretched) << "cut " << cut << " at " << ratio;
        }
    }
}

// At 150 % a fader's fill at an odd position lands between device pixels,
// so the fader keeps it drawn whole and copies the rows below its thumb:
// the pixels must be those of drawing those rows of the image in place.
TEST(SkinDrawShipped, FillCopiedBelowARowGivesThePartsPixels) {
    const int fill = 113, height = LoadSkins().Size(fill).height();
    const QPointF origin(3, 1);
    for (const qreal ratio : {1.0, 2.0, 1.5}) {
        SkinLayer whole;
        whole.Create(QSize(60, 200), ratio);
        {
            QPainter p(&whole.Image());
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            // The fill is drawn once at (3, 1), so the layer's rows are offset by the origin's y
            // of 1.
            DrawSkin(LoadSkins(), p, fill, origin.x(), origin.y());
        }
        for (const int row : {0, 1, 2, 37, 100, height - 1}) {
            QImage copied = Busy(60, 200, ratio), part = Busy(60, 200, ratio);
            {
                QPainter p(&copied);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                // The copy takes a layer y, so the origin is added to the row. The part draw below
                // translates the painter instead and passes the bare image row.
                whole.DrawBelow(p, origin.y() + row);
            }
            {
                QPainter p(&part);
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                p.translate(origin);
                DrawSkinBelow(LoadSkins(), p, fill, row);
            }
            EXPECT_EQ(copied, part) << "row " << row << " at " << ratio;
        }
    }
}

TEST(SkinDrawShipped, PlotBackgroundFillsThePlotWhenStretched) {
    const SkinSet &skins = LoadSkins();
    QImage out = Surface(1100, 200);
    QPainter p(&out);
    DrawSkin(skins, p, u"303", 0, 0);
    p.end();
    // Skin 303 is drawn at its natural 1006 x 154 when no size is given.
    EXPECT_EQ(Drawn(out), QRect(0, 0, 1006, 154));
    out = Surface(1100, 200);
    p.begin(&out);
    DrawSkin(skins, p, u"303", 0, 0, 0, 640, 120);
    p.end();
    // With 640 x 120 given, it covers exactly that box.
    EXPECT_EQ(Drawn(out), QRect(0, 0, 640, 120));
}

struct OriginCase {
    const char16_t *text;
    int width;
    QPointF origin;
};

class TextOriginRule : public ::testing::TestWithParam<OriginCase> {};

TEST_P(TextOriginRule, ShiftsThreePixelsPerMissingCharacter) {
    const OriginCase c = GetParam();
    EXPECT_EQ(TextOrigin(QString::fromUtf16(c.text), QPointF(7, 55), c.width), c.origin);
}

// When the width is nonzero, x moves by 3 times the width minus the text length. So "12" at width
// 4 gives 7 + 6 = 13, and "-24.0" gives 7 - 3 = 4. A width of 0 leaves the origin unchanged.
INSTANTIATE_TEST_SUITE_P(Widths, TextOriginRule,
                         ::testing::Values(OriginCase{u"12", 0, {7, 55}},
                                           OriginCase{u"12", 4, {13, 55}},
                                           OriginCase{u"1234", 4, {7, 55}},
                                           OriginCase{u"-24.0", 4, {4, 55}},
                                           OriginCase{u"", 2, {13, 55}}));

// One sans face for the skins, readouts, plot labels and lists.
TEST(SkinText, FontIsTheSansStandIn) {
    // QFontInfo reports the face actually matched, so this needs DejaVu Sans on the machine.
    EXPECT_EQ(QFontInfo(SkinFont()).family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(SkinFont().pixelSize(), 12);
}

TEST(SkinText, FittedTextStaysInsideItsBox) {
    const QRectF box(10, 20, 30, 15);
    for (const char *text : {"-26.0", "200%", "6230", "128.00", "20220", "OFF", "0"}) {
        QImage out = Surface(80, 60);
        QPainter p(&out);
        // Each sample must draw something and stay within the 30 x 15 box. 0xFFFFFFFF is opaque
        // white in ARGB.
        DrawTextFitted(p, QString::fromLatin1(text), 0xFFFFFFFF, box);
        p.end();
        const QRect drawn = Drawn(out);
        ASSERT_FALSE(drawn.isEmpty()) << text;
        EXPECT_TRUE(box.toAlignedRect().contains(drawn)) << text;
    }
}

TEST(SkinText, DrawsAtTheParsedPositionInTheGivenColour) {
    QImage out = Surface(120, 90);
    QPainter p(&out);
    // The position arrives as the text "7,55". The checks allow up to two pixels of side bearing
    // at the left and 14 rows of height below y 55.
    DrawTextAt(p, QStringLiteral("88 音量"), 0xFFFF0000, u"7,55", 0);
    p.end();
    const QRect box = Drawn(out);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_GE(box.left(), 7);
    EXPECT_LE(box.left(), 9);
    EXPECT_GE(box.top(), 55);
    EXPECT_LE(box.bottom(), 55 + 14);
    // The strongest pixel of the anti-aliased text carries the colour.
    QRgb strongest = 0;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (qAlpha(out.pixel(x, y)) > qAlpha(strongest)) strongest = out.pixel(x, y);
    EXPECT_GT(qAlpha(strongest), 128);
    EXPECT_GT(qRed(strongest), 240);
    EXPECT_LT(qGreen(strongest), 16);
    EXPECT_LT(qBlue(strongest), 16);
}

TEST(SkinText, WidthShiftsTheTextRight) {
    QImage plain = Surface(120, 40), shifted = Surface(120, 40);
    QPainter p(&plain);
    DrawTextAt(p, QStringLiteral("88"), 0xFFFFFFFF, QPointF(7, 5), 0);
    p.end();
    p.begin(&shifted);
    DrawTextAt(p, QStringLiteral("88"), 0xFFFFFFFF, QPointF(7, 5), 4);
    p.end();
    // Two characters at width 4 shift the text by 3 times 2, which is 6 pixels.
    EXPECT_EQ(Drawn(shifted), Drawn(plain).translated(6, 0));
}

TEST(SkinText, MalformedPositionsDrawNothing) {
    QImage out = Surface(60, 40);
    QPainter p(&out);
    // A position is drawn only when it is two parseable numbers separated by a comma. A single
    // value, a missing part, a wrong separator, a non-number or nan each draw nothing.
    for (const char16_t *pos : {u"", u"7", u"7;5", u"x,5", u"7,", u",5", u"nan,5"})
        DrawTextAt(p, QStringLiteral("88"), 0xFFFFFFFF, QStringView(pos), 0);
    p.end();
    EXPECT_TRUE(Drawn(out).isEmpty());
}

TEST(SkinLayerTest, CreateGivesATransparentImageAndBadSizesNone) {
    SkinLayer layer;
    // Create gives a transparent image. Calling Create again after filling clears the layer and
    // resizes it. A zero or negative size leaves the layer null.
    layer.Create(QSize(5, 4));
    ASSERT_FALSE(layer.IsNull());
    EXPECT_TRUE(Drawn(layer.Image()).isEmpty());
    layer.Image().fill(Qt::red);
    layer.Create(QSize(7, 3));
    EXPECT_EQ(layer.Size(), QSize(7, 3));
    EXPECT_TRUE(Drawn(layer.Image()).isEmpty());
    layer.Create(QSize(0, 3));
    EXPECT_TRUE(layer.IsNull());
    layer.Create(QSize(-4, -4));
    EXPECT_TRUE(layer.IsNull());
}

TEST(SkinLayerTest, CopyFromDoesNotShareThePixels) {
    SkinLayer a, b;
    a.Create(QSize(3, 3));
    a.Image().fill(Qt::blue);
    // Clearing the source after the copy leaves the copy's pixels blue, so the two layers do not
    // share pixels.
    b.CopyFrom(a);
    a.Clear();
    EXPECT_EQ(b.Image().pixel(1, 1), QColor(Qt::blue).rgba());
    QImage out = Surface(10, 10);
    QPainter p(&out);
    b.DrawOnto(p, QPoint(4, 5));
    p.end();
    EXPECT_EQ(Drawn(out), QRect(4, 5, 3, 3));
}

// On a layer of ratio 2 the 2x image is drawn, 1:1 onto the layer's pixels,
// in the same logical places: whole, in parts, and turned.
TEST_F(SkinDraw, DenseLayersDrawTheDenseImageInTheSamePlaces) {
    QImage dense = Solid(12, 16, Qt::yellow);
    // Only device pixel (0, 0) is magenta, so a 1:1 draw shows magenta at exactly one device
    // pixel.
    dense.setPixelColor(0, 0, Qt::magenta); // the first device pixel only
    dense.setDevicePixelRatio(2);
    // 12 x 16 at ratio 2 is exactly twice the 6 x 8 image, so Set accepts it as 151's dense image.
    skins.Set(151, dense);

    SkinLayer layer;
    layer.Create(QSize(20, 20), 2);
    ASSERT_EQ(layer.Image().size(), QSize(40, 40));
    EXPECT_EQ(layer.Size(), QSize(20, 20));
    QPainter p(&layer.Image());
    DrawSkin(skins, p, 151, 3, 2);
    p.end();
    // Logical (3, 2) lands at device (6, 4), and the 12 x 16 pixels are copied unscaled.
    EXPECT_EQ(Drawn(layer.Image()), QRect(6, 4, 12, 16));
    EXPECT_EQ(layer.Image().pixelColor(6, 4), QColor(Qt::magenta));
    EXPECT_EQ(layer.Image().pixelColor(7, 4), QColor(Qt::yellow));

    for (const int cut : {0, 3, 6}) {
        layer.Create(QSize(20, 20), 2);
        QPainter below(&layer.Image());
        DrawSkinBelow(skins, below, 151, cut);
        below.end();
        // Cuts stay logical and double on the device. For below, cut 3 starts at device row 6 and
        // spans 10 rows.
        EXPECT_EQ(Drawn(layer.Image()), cut < 8 ? QRect(0, 2 * cut, 12, 16 - 2 * cut) : QRect())
            << "below " << cut;
        layer.Create(QSize(20, 20), 2);
        QPainter left(&layer.Image());
        DrawSkinLeftOf(skins, left, 151, cut);
        left.end();
        // For left of, cut 3 gives 6 device columns.
        EXPECT_EQ(Drawn(layer.Image()), cut > 0 ? QRect(0, 0, 2 * cut, 16) : QRect())
            << "left of " << cut;
    }

    // The 1x image where the layer is 1x.
    layer.Create(QSize(20, 20));
    QPainter plain(&layer.Image());
    DrawSkin(skins, plain, 151, 0, 0);
    plain.end();
    // On a layer of ratio 1 the green 1x image is drawn, at 6 x 8.
    EXPECT_EQ(layer.Image().pixelColor(0, 0), QColor(Qt::green));
    EXPECT_EQ(Drawn(layer.Image()), QRect(0, 0, 6, 8));
}

TEST(SkinLayerTest, DenseLayersAreLogicalInSizeAndWhereTheyLand) {
    SkinLayer layer;
    layer.Create(QSize(5, 4), 2);
    EXPECT_EQ(layer.Image().size(), QSize(10, 8));
    EXPECT_EQ(layer.Size(), QSize(5, 4));
    layer.Image().fill(Qt::red);
    SkinLayer copy;
    copy.CopyFrom(layer);
    // CopyFrom keeps the ratio of 2.
    EXPECT_EQ(copy.DevicePixelRatio(), 2.0);
    QImage out(20, 20, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    out.setDevicePixelRatio(2);
    QPainter p(&out);
    copy.DrawOnto(p, QPoint(3, 1));
    p.end();
    // Logical (3, 1) on a surface of ratio 2 lands at device (6, 2), and the layer covers 10 x 8
    // device pixels.
    EXPECT_EQ(Drawn(out), QRect(6, 2, 10, 8));
}

} // namespace
