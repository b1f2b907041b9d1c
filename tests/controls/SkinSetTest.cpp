#include "controls/SkinSet.h"
#include "controls/SkinIds.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

TEST(SkinSet, EveryIdOfTheShippedSetLoads) {
    const SkinSet &skins = LoadSkins();
    for (int id = SkinSet::kFirstId; id <= SkinSet::kLastSkinId; ++id) {
        ASSERT_TRUE(skins.Has(id)) << "skin " << id;
        EXPECT_FALSE(skins.Size(id).isEmpty()) << "skin " << id;
    }
    for (int id = SkinSet::kLastSkinId + 1; id <= SkinSet::kLastId; ++id)
        EXPECT_FALSE(skins.Has(id)) << "skin " << id;
    EXPECT_EQ(skins.Count(), SkinSet::kLastSkinId - SkinSet::kFirstId + 1);
}

TEST(SkinSet, LoadSkinsDecodesOnce) {
    EXPECT_EQ(&LoadSkins(), &LoadSkins());
}

// The sizes the controls' geometry is built around.
struct ExpectedSize {
    int id;
    int w, h;
};

class SkinSize : public ::testing::TestWithParam<ExpectedSize> {};

TEST_P(SkinSize, MatchesTheControlGeometry) {
    const ExpectedSize e = GetParam();
    EXPECT_EQ(LoadSkins().Size(e.id), QSize(e.w, e.h)) << "skin " << e.id;
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, SkinSize,
    ::testing::Values(
        // Fader: thumbs 18 x 22 at x 24, background from y 2, readout at y 160.
        ExpectedSize{102, 18, 22}, ExpectedSize{270, 18, 22}, ExpectedSize{107, 18, 22},
        ExpectedSize{104, 74, 158}, ExpectedSize{103, 74, 158}, ExpectedSize{269, 30, 15},
        // Horizontal thumbs and tracks.
        ExpectedSize{137, 15, 22}, ExpectedSize{108, 15, 22}, ExpectedSize{135, 150, 40},
        ExpectedSize{136, 150, 40}, ExpectedSize{140, 136, 26}, ExpectedSize{141, 136, 26},
        ExpectedSize{220, 182, 28}, ExpectedSize{221, 182, 28}, ExpectedSize{274, 182, 28},
        // Band strips, styles 0 and 1, and their fills.
        ExpectedSize{113, 43, 178}, ExpectedSize{112, 43, 178}, ExpectedSize{272, 43, 178},
        ExpectedSize{276, 43, 178}, ExpectedSize{374, 43, 224}, ExpectedSize{375, 43, 224},
        ExpectedSize{376, 43, 224}, ExpectedSize{377, 43, 224}, ExpectedSize{129, 16, 18},
        ExpectedSize{294, 24, 10},
        // Knob: it turns about its centre, which must fall on the readout's centre line.
        // The readout must also end within the 170-pixel slider that puts it at x 138.
        ExpectedSize{182, 127, 127}, ExpectedSize{382, 32, 15},
        // Combo box frames, arrows, faces, overlay.
        ExpectedSize{150, 138, 21}, ExpectedSize{151, 12, 10}, ExpectedSize{152, 12, 10},
        ExpectedSize{227, 10, 8}, ExpectedSize{228, 10, 8}, ExpectedSize{316, 138, 21},
        ExpectedSize{144, 82, 20}, ExpectedSize{210, 112, 13}, ExpectedSize{215, 112, 13},
        ExpectedSize{224, 112, 13}, ExpectedSize{229, 87, 20}, ExpectedSize{238, 87, 20},
        ExpectedSize{318, 62, 13}, ExpectedSize{363, 87, 20}, ExpectedSize{372, 87, 20},
        // Plot: background at the reference plot size, markers drawn at x - 16 / x - 8 / x - 6.
        ExpectedSize{303, 1006, 154}, ExpectedSize{325, 32, 32}, ExpectedSize{341, 32, 32},
        ExpectedSize{342, 16, 16}, ExpectedSize{358, 16, 16}, ExpectedSize{279, 12, 12},
        ExpectedSize{226, 200, 40},
        // Flag buttons: both images of a pair share a size.
        ExpectedSize{142, 44, 20}, ExpectedSize{143, 44, 20}, ExpectedSize{158, 96, 28},
        ExpectedSize{175, 96, 28}, ExpectedSize{239, 80, 20}, ExpectedSize{249, 80, 20},
        ExpectedSize{312, 66, 20}, ExpectedSize{317, 66, 20},
        // Secondary windows.
        ExpectedSize{307, 740, 239}, ExpectedSize{308, 750, 239}, ExpectedSize{309, 1040, 630}));

TEST(SkinSet, PairsOfAFlagButtonShareTheirSize) {
    const SkinSet &skins = LoadSkins();
    for (int off = skin::TabMusicOff; off <= skin::TabSubOff; off += 2)
        EXPECT_EQ(skins.Size(off), skins.Size(off + 1)) << "tab " << off;
    for (int k = skin::KeyShiftFirst; k <= skin::KeyShiftLast; ++k)
        EXPECT_EQ(skins.Size(k), skins.Size(skin::KeyShiftFirst)) << "key " << k;
}

TEST(SkinSet, IdsOutsideTheTableHaveNoImage) {
    SkinSet skins;
    skins.Set(100, QImage(4, 4, QImage::Format_ARGB32));
    skins.Set(501, QImage(4, 4, QImage::Format_ARGB32));
    EXPECT_EQ(skins.Count(), 0);
    EXPECT_EQ(skins.Image(100), nullptr);
    EXPECT_EQ(skins.Image(501), nullptr);
    EXPECT_EQ(skins.Image(-5), nullptr);
    EXPECT_FALSE(skins.Size(100).isValid());
}

TEST(SkinSet, MissingOrUndecodableFilesLeaveTheirSlotEmpty) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage good(3, 5, QImage::Format_ARGB32);
    good.fill(Qt::red);
    ASSERT_TRUE(good.save(dir.filePath("120.png"), "PNG"));
    QFile bad(dir.filePath("121.png"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not a png at all");
    bad.close();

    const SkinSet skins = SkinSet::FromDirectory(dir.path());
    EXPECT_EQ(skins.Size(120), QSize(3, 5));
    EXPECT_FALSE(skins.Has(121));
    EXPECT_FALSE(skins.Has(122));
    EXPECT_EQ(skins.Count(), 1);
}

// Every skin also comes drawn at 2x: exactly twice the pixels each way,
// marked with ratio 2, so it fills the same logical rectangle.
TEST(SkinSet, EveryShippedSkinHasATwiceDenseImage) {
    const SkinSet &skins = LoadSkins();
    for (int id = SkinSet::kFirstId; id <= SkinSet::kLastSkinId; ++id) {
        const QImage *dense = skins.DenseImage(id);
        ASSERT_NE(dense, nullptr) << "skin " << id;
        EXPECT_EQ(dense->size(), skins.Size(id) * 2) << "skin " << id;
        EXPECT_EQ(dense->devicePixelRatio(), 2.0) << "skin " << id;
        EXPECT_EQ(dense->deviceIndependentSize().toSize(), skins.Size(id)) << "skin " << id;
    }
}

// Which image a device of each ratio gets; a ratio between 1 and 2 is made
// once from the 2x image at that ratio's pixel size and kept in the one
// cache, beside scaled and turned images made at their own ratio.
TEST(SkinSet, TheImageFollowsTheDeviceRatio) {
    SkinSet skins;
    QImage base(10, 6, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::red);
    QImage dense(20, 12, QImage::Format_ARGB32_Premultiplied);
    dense.fill(Qt::blue);
    dense.setDevicePixelRatio(2);
    skins.Set(150, base);
    skins.Set(150, dense);
    skins.Set(151, base); // no 2x image
    const auto same = [](const QImage &a, const QImage *b) {
        return b && a.constBits() == b->constBits();
    };

    EXPECT_TRUE(same(skins.ForRatio(150, 1.0), skins.Image(150)));
    EXPECT_TRUE(same(skins.ForRatio(150, 0.5), skins.Image(150)));
    EXPECT_TRUE(same(skins.ForRatio(150, 2.0), skins.DenseImage(150)));
    EXPECT_TRUE(same(skins.ForRatio(150, 3.0), skins.DenseImage(150)));
    EXPECT_EQ(skins.DerivedCount(), 0);
    const QImage between = skins.ForRatio(150, 1.5);
    EXPECT_EQ(between.size(), QSize(15, 9));
    EXPECT_EQ(between.devicePixelRatio(), 1.5);
    EXPECT_EQ(between.pixelColor(7, 4), QColor(Qt::blue));
    EXPECT_EQ(skins.ForRatio(150, 1.5).constBits(), between.constBits()) << "made once, kept";
    EXPECT_EQ(skins.DerivedCount(), 1);
    EXPECT_EQ(skins.Size(150), QSize(10, 6)) << "sizes stay logical";

    // Scaled and turned at a ratio: logical size times the ratio, from the
    // image of that ratio, each ratio under its own key.
    const QImage wide = skins.Scaled(150, QSize(20, 6), 2);
    EXPECT_EQ(wide.size(), QSize(40, 12));
    EXPECT_EQ(wide.devicePixelRatio(), 2.0);
    EXPECT_EQ(wide.pixelColor(30, 6), QColor(Qt::blue));
    EXPECT_EQ(skins.Scaled(150, QSize(20, 6), 1).pixelColor(15, 3), QColor(Qt::red));
    EXPECT_EQ(skins.Turned(150, 30, 1.5).size(), QSize(15, 9));
    EXPECT_EQ(skins.Scaled(150, QSize(20, 6), 2).constBits(), wide.constBits());
    EXPECT_EQ(skins.DerivedCount(), 4);
    skins.Set(150, dense); // a new 2x image: what was made from the old goes
    EXPECT_EQ(skins.DerivedCount(), 0);

    EXPECT_TRUE(same(skins.ForRatio(151, 2.0), skins.Image(151)));
    EXPECT_TRUE(same(skins.ForRatio(151, 1.5), skins.Image(151)));
    EXPECT_TRUE(skins.ForRatio(152, 2.0).isNull());
    EXPECT_TRUE(skins.ForRatio(9999, 2.0).isNull());
}

// A 2x image that is not twice its 1x image would draw the control at
// another size: it is refused, and a new 1x image of another size drops it.
TEST(SkinSet, MismatchedDenseImagesAreRefused) {
    SkinSet skins;
    skins.Set(150, QImage(10, 6, QImage::Format_ARGB32_Premultiplied));
    QImage wrong(21, 12, QImage::Format_ARGB32_Premultiplied);
    wrong.setDevicePixelRatio(2);
    skins.Set(150, wrong);
    EXPECT_EQ(skins.DenseImage(150), nullptr);

    QImage dense(20, 12, QImage::Format_ARGB32_Premultiplied);
    dense.setDevicePixelRatio(2);
    skins.Set(150, dense);
    ASSERT_NE(skins.DenseImage(150), nullptr);
    skins.Set(150, QImage(11, 6, QImage::Format_ARGB32_Premultiplied));
    EXPECT_EQ(skins.DenseImage(150), nullptr);
    EXPECT_EQ(skins.ForRatio(150, 2.0).constBits(), skins.Image(150)->constBits());

    SkinSet fresh; // the 2x image needs its 1x one first
    fresh.Set(150, dense);
    EXPECT_EQ(fresh.DenseImage(150), nullptr);
}

// "<id>@2x.png" beside "<id>.png" is the 2x image, read when first asked
// for; one of the wrong size is not used.
TEST(SkinSet, DenseFilesAreReadBesideTheirImages) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QImage(3, 5, QImage::Format_ARGB32).save(dir.filePath("120.png"), "PNG"));
    ASSERT_TRUE(QImage(6, 10, QImage::Format_ARGB32).save(dir.filePath("120@2x.png"), "PNG"));
    ASSERT_TRUE(QImage(3, 5, QImage::Format_ARGB32).save(dir.filePath("121.png"), "PNG"));
    ASSERT_TRUE(QImage(7, 10, QImage::Format_ARGB32).save(dir.filePath("121@2x.png"), "PNG"));
    ASSERT_TRUE(QImage(6, 10, QImage::Format_ARGB32).save(dir.filePath("122@2x.png"), "PNG"));

    const SkinSet skins = SkinSet::FromDirectory(dir.path());
    ASSERT_NE(skins.DenseImage(120), nullptr);
    EXPECT_EQ(skins.DenseImage(120)->size(), QSize(6, 10));
    EXPECT_EQ(skins.DenseImage(120)->devicePixelRatio(), 2.0);
    EXPECT_EQ(skins.ForRatio(120, 2).constBits(), skins.DenseImage(120)->constBits());
    EXPECT_EQ(skins.DenseImage(121), nullptr);
    EXPECT_EQ(skins.ForRatio(121, 2).constBits(), skins.Image(121)->constBits());
    EXPECT_EQ(skins.DenseImage(122), nullptr) << "no 1x image, no slot";
    EXPECT_EQ(skins.Count(), 2);
}

} // namespace

namespace {

// A program pays only for the skins it shows: sizes come from the headers,
// and an image is decoded when it is first drawn.
TEST(SkinSet, DecodesAnImageOnlyWhenItIsFirstAskedFor) {
    const SkinSet skins = SkinSet::FromResources();
    for (int id = SkinSet::kFirstId; id <= SkinSet::kLastSkinId; ++id)
        ASSERT_TRUE(skins.Size(id).isValid()) << id;
    EXPECT_EQ(skins.DecodedCount(), 0);
    const QImage *knob = skins.Image(skin::Knob);
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->format(), QImage::Format_ARGB32_Premultiplied);
    EXPECT_EQ(knob->size(), skins.Size(skin::Knob));
    EXPECT_EQ(skins.Image(skin::Knob), knob);
    EXPECT_EQ(skins.DecodedCount(), 1);
    // A dense screen decodes the 2x drawing alone.
    const QImage dense = skins.ForRatio(skin::Knob + 1, 2);
    EXPECT_EQ(dense.devicePixelRatio(), 2.0);
    EXPECT_EQ(skins.DecodedCount(), 2);
}

TEST(SkinSet, ScaledAndTurnedImagesAreMadeOnceAndForgottenWhenTheSlotChanges) {
    SkinSet skins;
    QImage square(8, 8, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::red);
    skins.Set(150, square);
    EXPECT_EQ(skins.Scaled(150, QSize(8, 8)), square); // natural size: the image itself
    EXPECT_EQ(skins.DerivedCount(), 0);
    const QImage big = skins.Scaled(150, QSize(16, 12));
    EXPECT_EQ(big.size(), QSize(16, 12));
    EXPECT_EQ(skins.Scaled(150, QSize(16, 12)).constBits(), big.constBits());
    EXPECT_EQ(skins.Turned(150, 30).size(), QSize(8, 8));
    EXPECT_EQ(skins.DerivedCount(), 2);
    EXPECT_TRUE(skins.Scaled(150, QSize(0, 4)).isNull());
    EXPECT_TRUE(skins.Turned(151, 30).isNull());

    skins.Set(150, QImage());
    EXPECT_EQ(skins.DerivedCount(), 0);
    EXPECT_TRUE(skins.Scaled(150, QSize(16, 12)).isNull());
}

// A knob turned through every angle must not grow the cache without end.
TEST(SkinSet, KeptImagesStayWithinTheirBudget) {
    SkinSet skins;
    QImage large(400, 400, QImage::Format_ARGB32_Premultiplied);
    large.fill(Qt::blue);
    skins.Set(160, large);
    const qsizetype each = large.sizeInBytes();
    const int fits = int(SkinSet::kDerivedBudget / each);
    for (int a = 1; a <= fits + 10; ++a) ASSERT_FALSE(skins.Turned(160, a).isNull());
    EXPECT_EQ(skins.DerivedCount(), fits);
    EXPECT_EQ(skins.Turned(160, fits + 10).size(), QSize(400, 400)); // the newest stays
}

} // namespace
