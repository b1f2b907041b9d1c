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
