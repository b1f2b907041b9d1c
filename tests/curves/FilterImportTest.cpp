/*
 * Feeds equalizer-list text of the form "Filter n: ON PK Fc … Hz Gain … dB Q …" into
 * FilterImport::FromText against a default ParamModel, then checks both the writes produced and
 * how each line is reported: Fitted with an optional deviation text, LeftOut with a line number
 * and reason, or a Note. Import only collects writes, while Apply also stores them, so tests that
 * read the store back use Apply. Values snap to FreqTable, QTable and raw gain steps, and
 * placement follows PageFilterLayout. The final test round-trips every page through
 * FilterExport::PageText.
 */
#include "curves/FilterImport.h"
#include "curves/FilterExport.h"
#include "curves/PageFilterLayout.h"
#include "model/ParamModel.h"
#include "model/ValueTables.h"

#include "ModelSetup.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>

namespace {

using ValueTables::FreqIndexOf;

class FilterImportTest : public ::testing::Test {
protected:
    // Tests that loop over cases call BuildDefaults again per case, because Apply changes the
    // shared model.
    FilterImportTest() { model->BuildDefaults(); }

    FilterImportResult Import(int page, const QByteArray &text, int group = 0) {
        const FilterImport::TextImport r = FilterImport::FromText(*model, page, group, text);
        // EXPECT rather than ASSERT, so a parse failure still returns Result and the caller's own
        // checks report what went missing.
        EXPECT_TRUE(r.ok()) << r.Error.toStdString();
        return r.Result;
    }

    // Imports and applies the writes as the command-line tool does.
    FilterImportResult Apply(int page, const QByteArray &text, int group = 0) {
        FilterImportResult r = Import(page, text, group);
        // Writes are stored in the order the import lists them.
        for (const ParamWrite &w : r.Writes) model->StoreWrite(w.Addr, w.Field, w.Value);
        return r;
    }

    // The first index is the bass-mode slot that SetBassMode selects; slot 0 is the default.
    const ParamItem &At(int addr, int slot = 0) const { return model->ParamStore()[slot][addr]; }

    std::unique_ptr<ParamModel> model = std::make_unique<ParamModel>();
};

// Linear search with a 1e-4 tolerance, because QTable holds doubles. A result of -1 makes a case
// fail visibly instead of matching by accident.
int QIndex(double q) {
    for (int i = 0; i < ValueTables::kQCount; ++i)
        if (std::abs(ValueTables::QTable[i] - q) < 1e-4) return i;
    return -1;
}

} // namespace

// Every value lands on the speaker's grid: the nearest entry by ratio, or the
// clamp when it lies beyond the band's range.
TEST_F(FilterImportTest, ValuesAreFittedToTheGrids) {
    // Raw gain is 250 plus 10 per dB, so -3.0 dB gives 220 and -3.06 dB rounds to 219. -30 dB
    // clamps to 10 and +15 dB to 370. 1005 Hz snaps to 1000 (1000/1005 is -0.5 %), while 1015 Hz
    // is nearer 1020 by ratio. Q 1.46 snaps to 1.50, and 1.50/1.46 is +2.7 %. The last two rows
    // repeat one line to check two parts of its deviation.
    const struct {
        const char *line;
        int freq;              // FreqTable index
        int gain;              // raw
        int q;                 // QTable index
        const char *deviation; // part of the deviation text, "" for none
    } cases[] = {
        {"ON PK Fc 1000 Hz Gain -3.0 dB Q 1.40", FreqIndexOf(1000), 220, QIndex(1.40), ""},
        {"ON PK Fc 1005 Hz Gain -3.04 dB Q 1.43", FreqIndexOf(1000), 220, QIndex(1.40), "Fc -0.5%"},
        {"ON PK Fc 1015 Hz Gain -3.06 dB Q 1.46", FreqIndexOf(1020), 219, QIndex(1.50), "Q +2.7%"},
        {"ON PK Fc 10 Hz Gain -30 dB Q 0.2", 1, 10, 0, "Fc 超出范围, 限为 19.7 Hz"},
        {"ON PK Fc 25000 Hz Gain 15 dB Q 200", 361, 370, 100, "Gain 超出范围, 限为 12.0 dB"},
        {"ON PK Fc 25000 Hz Gain 15 dB Q 200", 361, 370, 100, "Q 超出范围, 限为 128.00"},
    };
    for (const auto &c : cases) {
        model->BuildDefaults();
        const FilterImportResult r = Apply(1, QByteArray("Filter 1: ") + c.line);
        ASSERT_EQ(r.Fitted.size(), 1u) << c.line;
        const ParamItem &band = At(257); // EQ1 of the microphone page
        EXPECT_EQ(band.Freq, c.freq) << c.line;
        EXPECT_EQ(band.Gain, c.gain) << c.line;
        EXPECT_EQ(band.Q, c.q) << c.line;
        // A PK line always makes the band peaking, QType 0.
        EXPECT_EQ(band.QType, 0) << c.line;
        if (*c.deviation) {
            EXPECT_TRUE(r.Fitted[0].Deviation.contains(QString::fromUtf8(c.deviation)))
                << c.line << " -> " << r.Fitted[0].Deviation.toStdString();
        } else {
            EXPECT_TRUE(r.Fitted[0].Deviation.isEmpty()) << r.Fitted[0].Deviation.toStdString();
        }
        EXPECT_EQ(r.Fitted[0].Target, QStringLiteral("EQ1"));
    }
}

TEST_F(FilterImportTest, ShelvesTakeTheirSlopeAsSQ) {
    // QType 1 is a low shelf and 2 a high shelf, and the slope goes to SQ as a QTable index. A Q
    // of 0.71 at 0 dB gives S = 2 × 0.71² ≈ 1.008, which is the 1.00 entry. Anything steeper than
    // the last entry clamps to index 26.
    const struct {
        const char *line;
        int qType;
        int sq;
    } cases[] = {
        {"ON LS Fc 100 Hz Gain 3 dB S 0.8", 1, QIndex(0.79)},
        {"ON HS Fc 8000 Hz Gain -3 dB S 3", 2, 26},           // clamped to 1.80
        {"ON LS Fc 100 Hz Gain 0 dB Q 0.71", 1, QIndex(1.0)}, // S = 2 Q^2 at 0 dB
        {"ON LSC 12dB Fc 100 Hz Gain 6 dB", 1, QIndex(1.0)},  // 12 dB per octave is S 1
        {"ON HSC 6 dB Fc 100 Hz Gain 6 dB", 2, QIndex(0.50)},
        {"ON HS Fc 100 Hz Gain 6 dB", 2, QIndex(1.0)}, // no slope given
        {"ON LS Fc 100 Hz Gain 12 dB Q 5", 1, 26},     // steeper than a shelf can be
    };
    for (const auto &c : cases) {
        model->BuildDefaults();
        // Q is read before the import to prove that a shelf line leaves the peaking Q untouched.
        const int q = At(0).Q;
        Apply(0, QByteArray("Filter 1: ") + c.line);
        EXPECT_EQ(At(0).QType, c.qType) << c.line;
        EXPECT_EQ(At(0).SQ, c.sq) << c.line;
        EXPECT_EQ(At(0).Q, q) << c.line << ": a shelf leaves the peaking Q alone";
    }
}

TEST_F(FilterImportTest, OffLinesSwitchBandsOffAndFilterToTheirOffPosition) {
    // The OFF band still takes its gain, 250 + 3 × 10 = 280, and is marked disabled with -1. The
    // OFF high-pass puts its cut-off at index 0 and its type at code 2.
    Apply(4, "Filter 1: OFF PK Fc 100 Hz Gain 3 dB Q 1\nFilter 2: OFF HP Fc 80 Hz Q 0.707\n");
    EXPECT_EQ(At(1032).EQdisabled, -1);
    EXPECT_EQ(At(1032).Gain, 280);
    EXPECT_EQ(At(1031).Value, 0) << "high-pass cut-off at its off position";
    EXPECT_EQ(At(1030).Value, 2) << "ButterWorth 12dB";

    // The subwoofer's low-pass slider cannot reach its off position.
    const FilterImportResult r = Apply(7, "Filter 1: OFF LP Fc 100 Hz\n");
    ASSERT_EQ(r.LeftOut.size(), 1u);
    EXPECT_TRUE(r.LeftOut[0].Reason.contains(QStringLiteral("不能关闭")));
    EXPECT_EQ(At(1802).Value, 146);
}

// The nearest type the selector offers, from the sections the lines list.
TEST_F(FilterImportTest, PassFiltersTakeTheNearestTypeAndCutOff) {
    // Each line adds one section. Their count and Q pattern choose the type code, and 80 Hz snaps
    // to the 80.3 Hz entry. 1000 Hz is index 205, so the expected 148 on page 4 and 146 on page 7
    // are clamps to the top of those cut-off ranges.
    const struct {
        int page;
        const char *lines;
        int typeAddr, code, cutAddr, cut;
    } cases[] = {
        {4, "ON HP Fc 80 Hz", 1030, 2, 1031, FreqIndexOf(80.3f)},
        {4, "ON HP Fc 80 Hz Q 0.707\nON HP Fc 80 Hz Q 0.707", 1030, 1, 1031, FreqIndexOf(80.3f)},
        {4, "ON HP Fc 80 Hz Q 0.58", 1030, 4, 1031, FreqIndexOf(80.3f)},
        {4, "ON HPQ Fc 80 Hz Q 0.6\nON HPQ Fc 80 Hz Q 0.55", 1030, 3, 1031, FreqIndexOf(80.3f)},
        {4, "ON HP Fc 80 Hz\nON HP Fc 80 Hz\nON HP Fc 80 Hz\nON HP Fc 80 Hz", 1030, 0, 1031,
         FreqIndexOf(80.3f)},
        {4, "ON HP Fc 80 Hz Q 0.541\nON HP Fc 80 Hz Q 1.307", 1030, 5, 1031, FreqIndexOf(80.3f)},
        {4, "ON HP Fc 10 Hz", 1030, 2, 1031, 1}, // an ON filter never lands on "off"
        {4, "ON HP Fc 1000 Hz", 1030, 2, 1031, 148},
        {6, "ON LP Fc 5000 Hz Q 0.577", 1556, 4, 1557, FreqIndexOf(5000)},
        {7, "ON LP Fc 1000 Hz", 1801, 2, 1802, 146},
    };
    for (const auto &c : cases) {
        model->BuildDefaults();
        QByteArray text;
        int n = 0;
        // Each piece of the case gets its own "Filter n: " prefix, so several lines become
        // consecutive filters.
        for (const QByteArray &l : QByteArray(c.lines).split('\n'))
            text += "Filter " + QByteArray::number(++n) + ": " + l + "\n";
        const FilterImportResult r = Apply(c.page, text);
        // Clamped or snapped values count as fitted with a deviation, not as left out.
        EXPECT_TRUE(r.LeftOut.empty()) << c.lines << r.Summary().toStdString();
        EXPECT_EQ(At(c.typeAddr).Value, c.code) << c.lines;
        EXPECT_EQ(At(c.cutAddr).Value, c.cut) << c.lines;
    }
}

TEST_F(FilterImportTest, AFixedTypeKeepsItsTypeAndSaysSo) {
    // Page 1's high-pass type cannot change, so only the cut-off at 256 is written, and the
    // deviation text says which type stays.
    const FilterImportResult r = Apply(1, "Filter 1: ON HP Fc 100 Hz Q 0.707\n");
    EXPECT_EQ(At(256).Value, FreqIndexOf(100));
    ASSERT_EQ(r.Fitted.size(), 1u);
    EXPECT_TRUE(r.Fitted[0].Deviation.contains(QStringLiteral("本页类型固定为 ButterWorth 24dB")));
}

// Whatever does not fit is left out with its reason, in file order.
TEST_F(FilterImportTest, WhatCannotBePlacedIsListedWithItsReason) {
    QByteArray text = "Preamp: -6 dB\n";
    for (int i = 1; i <= 7; ++i)
        text += "Filter " + QByteArray::number(i) + ": ON PK Fc " + QByteArray::number(i * 100) +
                " Hz Gain -1 dB Q 1\n";
    text += "Filter 8: ON BP Fc 100 Hz Q 2\n";
    text += "Filter 9: ON HP Fc 30 Hz\nFilter 10: ON HP Fc 40 Hz\n";
    const FilterImportResult r = Apply(7, text);
    EXPECT_EQ(r.Fitted.size(), 6u); // five bands and the high-pass
    ASSERT_EQ(r.LeftOut.size(), 5u);
    EXPECT_EQ(r.LeftOut[0].Line, 1);
    EXPECT_TRUE(r.LeftOut[0].Reason.contains(QStringLiteral("前级增益")));
    EXPECT_EQ(r.LeftOut[1].Line, 7);
    EXPECT_EQ(r.LeftOut[1].Reason, QStringLiteral("本页只有 5 个频段"));
    EXPECT_EQ(r.LeftOut[3].Reason, QStringLiteral("不支持的类型 BP"));
    EXPECT_EQ(r.LeftOut[4].Reason, QStringLiteral("本页只有一个高通滤波器"));
    EXPECT_TRUE(r.Partial());
    const QString summary = r.Summary();
    EXPECT_TRUE(summary.startsWith(
        QStringLiteral("导入到 超低音输出 (唱歌): 已设置 6 个滤波器, 5 项未导入")))
        << summary.toStdString();
    // The summary repeats the left-out line reformatted, with the preamp gain shown to one
    // decimal.
    EXPECT_TRUE(summary.contains(QStringLiteral("未导入:\n  第 1 行: Preamp: -6.0 dB")));

    // A page (here an effects EQ group) without filters, and without bands to spare.
    model->BuildDefaults();
    // Page 3, group 2 has no pass filters, and the list names no bands, so the import leaves the
    // bands alone and writes nothing.
    const FilterImportResult g =
        Apply(3, "Filter 1: ON HP Fc 80 Hz\nFilter 2: ON LP Fc 9000 Hz\n", 2);
    ASSERT_EQ(g.LeftOut.size(), 2u);
    EXPECT_EQ(g.LeftOut[0].Reason, QStringLiteral("本页没有高通滤波器"));
    EXPECT_EQ(g.LeftOut[1].Reason, QStringLiteral("本页没有低通滤波器"));
    EXPECT_TRUE(g.Writes.empty());
}

TEST_F(FilterImportTest, BandsTheListDoesNotFillAreSetFlat) {
    // -2 dB gives 230. Every unlisted band of the page is flattened to 250 (0 dB), and a single
    // note covers all of them.
    const FilterImportResult r = Apply(0, "Filter 1: ON PK Fc 100 Hz Gain -2 dB Q 2\n");
    EXPECT_EQ(At(0).Gain, 230);
    for (int a = 1; a < 15; ++a) EXPECT_EQ(At(a).Gain, 250) << a;
    ASSERT_EQ(r.Notes.size(), 1);
    EXPECT_EQ(r.Notes[0], QStringLiteral("EQ2 … EQ15 未列出, 增益设为 0.0 dB"));

    // A list of only a high-pass leaves the bands alone.
    model->BuildDefaults();
    Apply(0, "Filter 1: ON HP Fc 40 Hz\n");
    // 330 is band 0's default in the singing copy, unchanged because the list holds no bands.
    EXPECT_EQ(At(0).Gain, 330);
}

TEST_F(FilterImportTest, WritesOnlyChangesInTheEditSlotAndMirrorsSharedBands) {
    model->SetBassMode(1);
    // Output bands are kept per bass mode; the dancing copy is flat.
    const FilterImportResult same = Import(4, "Filter 1: ON PK Fc 32.5 Hz Gain 0 dB Q 1\n");
    // Only fields that differ from the stored slot-1 values are written. This line matches them,
    // so Writes stays empty.
    EXPECT_TRUE(same.Writes.empty()) << same.Writes.size();
    // Microphone bands are shared: the write reaches both copies.
    Apply(1, "Filter 1: ON PK Fc 100 Hz Gain 6 dB Q 1\n");
    // 6 dB gives 310, and it reaches both slots because microphone bands are shared.
    EXPECT_EQ(At(257, 1).Gain, 310);
    EXPECT_EQ(At(257, 0).Gain, 310);
}

TEST_F(FilterImportTest, APageHeldByTheSubwooferAutoControlTakesNothing) {
    model->SetBassAutoControl(1);
    // With auto control on, page 7's per-bass-mode bands refuse the whole list, and Import reports
    // it as a single left-out entry.
    const FilterImportResult held = Import(7, "Filter 1: ON PK Fc 40 Hz Gain -3 dB Q 2\n");
    EXPECT_TRUE(held.Writes.empty());
    ASSERT_EQ(held.LeftOut.size(), 1u);
    EXPECT_TRUE(held.LeftOut[0].Reason.contains(QStringLiteral("超低音自动控制")));
    // The microphone bands are shared and stay editable.
    EXPECT_FALSE(Import(1, "Filter 1: ON PK Fc 40 Hz Gain -3 dB Q 2\n").Writes.empty());
}

TEST_F(FilterImportTest, AnUnreadableTextWritesNothing) {
    const FilterImport::TextImport r =
        FilterImport::FromText(*model, 0, 0,
                               "Filter 1: ON PK Fc 100 Hz Gain -3 dB Q 1\nFilter 2: ON "
                               "PK Fc 200 Hz Gain -2,5 dB Q 1\n");
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.Error.startsWith(QStringLiteral("第 2 行: ")));
    EXPECT_TRUE(r.Result.Writes.empty());
}

// Every page (and every EQ group of the effects page) in a scrambled state:
// its text, imported into the default store, sets the page as it was.
TEST_F(FilterImportTest, ExportThenImportReproducesEveryPage) {
    // A fixed seed keeps the scrambled states, and any failure, reproducible.
    std::mt19937 random(17);
    auto pick = [&](int low, int high) {
        return std::uniform_int_distribution<>(low, high)(random);
    };
    for (int page = 0; page < 8; ++page) {
        // Page 3 is run once for each of its three EQ groups, and every layout is tried in both
        // bass-mode slots.
        for (int group = 0; group < (page == 3 ? 3 : 1); ++group) {
            for (int slot = 0; slot < 2; ++slot) {
                auto source = std::make_unique<ParamModel>();
                source->BuildDefaults();
                source->SetBassMode(static_cast<uint8_t>(slot));
                const PageFilterLayout layout = PageFilterLayout::Of(*source, page, group);
                for (int a : layout.Bands) {
                    // Each random value stays inside its grid: Freq 1 to 361, Gain 10 to 370,
                    // QType 0 to 2, Q 0 to 100 and SQ 0 to 26.
                    source->StoreWrite(a, ParamField::Freq, pick(1, 361));
                    source->StoreWrite(a, ParamField::Gain, pick(10, 370));
                    source->StoreWrite(a, ParamField::QType, pick(0, 2));
                    source->StoreWrite(a, ParamField::Q, pick(0, 100));
                    source->StoreWrite(a, ParamField::SQ, pick(0, 26));
                    source->StoreWrite(a, ParamField::EQdisabled, pick(0, 1) ? -1 : 0);
                }
                for (const PassFilterSlot *pass : {&layout.HighPass, &layout.LowPass}) {
                    if (!pass->Present) continue;
                    if (pass->TypeAddr >= 0)
                        source->StoreWrite(pass->TypeAddr, ParamField::Value,
                                           pass->Codes[pick(0, int(pass->Codes.size()) - 1)]);
                    // The cut-off is kept inside both the slot's range and 1 to 361, so only the
                    // extra one-in-four draw below can choose the off position.
                    int cut = pick(std::max(pass->Range.low, 1), std::min(pass->Range.high, 361));
                    if (pass->OffIndex() >= 0 && pick(0, 3) == 0) cut = pass->OffIndex();
                    source->StoreWrite(pass->CutAddr, ParamField::Value, cut);
                }
                const QString text = FilterExport::PageText(*source, page, group);

                // A fresh default store in the same slot ensures every matching value came from
                // the imported text.
                model->BuildDefaults();
                model->SetBassMode(static_cast<uint8_t>(slot));
                const FilterImportResult r = Apply(page, text.toUtf8(), group);
                const std::string where = "page " + std::to_string(page) + " group " +
                                          std::to_string(group) + " slot " + std::to_string(slot) +
                                          "\n" + text.toStdString();
                EXPECT_TRUE(r.LeftOut.empty()) << where << r.Summary().toStdString();
                // Exported values sit exactly on the grids, so a correct round trip leaves no
                // deviation text.
                for (const FilterImportEntry &e : r.Fitted)
                    EXPECT_TRUE(e.Deviation.isEmpty()) << where << e.Deviation.toStdString();
                for (int a : layout.Bands) {
                    const ParamItem &want = source->ParamStore()[slot][a];
                    const ParamItem &got = At(a, slot);
                    EXPECT_EQ(got.Freq, want.Freq) << where << a;
                    EXPECT_EQ(got.Gain, want.Gain) << where << a;
                    EXPECT_EQ(got.QType, want.QType) << where << a;
                    EXPECT_EQ(got.EQdisabled, want.EQdisabled) << where << a;
                    // Peaking lines carry Q while shelf lines carry a slope and leave Q alone, so
                    // only the field the band's type uses is compared.
                    if (want.QType == 0) {
                        EXPECT_EQ(got.Q, want.Q) << where << a;
                    } else {
                        EXPECT_EQ(got.SQ, want.SQ) << where << a;
                    }
                }
                for (const PassFilterSlot *pass : {&layout.HighPass, &layout.LowPass}) {
                    if (!pass->Present) continue;
                    if (pass->TypeAddr >= 0) {
                        EXPECT_EQ(At(pass->TypeAddr, slot).Value,
                                  source->ParamStore()[slot][pass->TypeAddr].Value)
                            << where;
                    }
                    EXPECT_EQ(At(pass->CutAddr, slot).Value,
                              source->ParamStore()[slot][pass->CutAddr].Value)
                        << where;
                }
            }
        }
    }
}

namespace {

// The export reads the store as it stands; a gain no rule would admit must
// still come out as its own finite value, not as an overflowed one.
TEST(FilterExportTest, ExtremeGainsAreWrittenWithoutOverflow) {
    ParamModel model;
    model.BuildDefaults();
    // PokeStore bypasses the store's rules. Exported as (gain - 250) / 10, -2147483648 becomes
    // -214748389.8 only if the subtraction does not wrap in 32 bits.
    model_setup::PokeStore(model, 0, 7, ParamField::Gain, std::numeric_limits<int32_t>::min());
    const QString text = FilterExport::PageText(model, 0, 0);
    EXPECT_TRUE(text.contains(QStringLiteral("-214748389.8"))) << text.toStdString();
}

} // namespace
