#include "curves/ParamEditor.h"
#include "FakeConsole.h"
#include "FakeCurveView.h"
#include "ModelSetup.h"
#include "curves/PageCurves.h"
#include "model/ParamModel.h"
#include "model/ValueTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// The default store, the music page's curves and a console with one slider
// per address of kinds 0 .. 7, edited through one ParamEditor.
class ParamEditorTest : public ::testing::Test {
protected:
    ParamEditorTest() : curves(model), edits(model, curves, console, [this] { return online; }) {
        model.BuildDefaults();
        console.AddSliders(0, 1817);
        curves.SetListener(&console);
        curves.SetView(&view);
        curves.Resize(1006);
        curves.DrawPageWave(0, 0);
        edits.Edited = [this](int addr) { edited.push_back(addr); };
    }
    const ParamItem &Item(int slot, int addr) const { return model.ParamStore()[slot][addr]; }

    ParamModel model;
    FakeConsole console;
    FakeCurveView view;
    PageCurves curves;
    bool online = true;
    ParamEditor edits;
    std::vector<int> edited;
};

} // namespace

TEST_F(ParamEditorTest, WritesTheSlotsOfTheWriteRuleAndNotesUndoBelowTheGlobalAddresses) {
    struct Case {
        int addr;
        bool sharedInDefaults; // PerBassMode 0
        bool slot0, slot1;     // written in bass mode 1
        int undoNotes;
    };
    const Case cases[] = {
        {1028, true, true, true, 1},   // main output left level: shared
        {1024, false, false, true, 1}, // main output music level: per bass mode
        {2560, true, true, false, 0},  // global: slot 0 only, never recorded
    };
    model.SetBassMode(1);
    for (const Case &k : cases) {
        ASSERT_EQ(Item(0, k.addr).PerBassMode == 0, k.sharedInDefaults) << k.addr;
        for (int slot : {0, 1}) model_setup::PokeStore(model, slot, k.addr, ParamField::Value, 3);
        const int notes = console.undoNotes;
        edits.Edit(k.addr, ParamField::Value, 7, EditUndo::Gesture);
        EXPECT_EQ(Item(0, k.addr).Value, k.slot0 ? 7 : 3) << k.addr;
        EXPECT_EQ(Item(1, k.addr).Value, k.slot1 ? 7 : 3) << k.addr;
        EXPECT_EQ(console.undoNotes - notes, k.undoNotes) << k.addr;
        EXPECT_EQ(edits.TakePendingAddr(), k.addr);
        EXPECT_EQ(edited.back(), k.addr);
    }
    // A snapshot is asked for by the discrete controls, nothing by the rest.
    edits.Edit(1024, ParamField::Value, 1, EditUndo::Snapshot);
    edits.Edit(1024, ParamField::Value, 2, EditUndo::None);
    EXPECT_EQ(console.snapshots, 1);
    EXPECT_EQ(console.undoNotes, 2);
}

TEST_F(ParamEditorTest, BandSliderEditMovesItsPointWithoutPushingBack) {
    const int band = 9;
    const int freq = ValueTables::FreqIndexOf(1000.0f);
    const int col = static_cast<int>(std::lround(curves.XAtFreq(ValueTables::FreqTable[freq]))) -
                    CurveGrid::kLeft;
    const int pushed = console.valuesChanged;
    edits.BeginEdit(band, EditUndo::Gesture);
    edits.Write(ParamField::QType, 0);
    edits.Write(ParamField::Freq, freq);
    ASSERT_TRUE(edits.WriteRounded(ParamField::Gain, 369.5)); // ties to even: 370
    edits.Write(ParamField::Q, 16);
    edits.Write(ParamField::SQ, 10);
    edits.Write(ParamField::EQdisabled, 0);
    EXPECT_EQ(curves.SelectedPoint(), 0); // not before the edit ends
    edits.EndEdit();

    const CurvePoint &p = curves.Point(band);
    EXPECT_EQ(p.Freq, freq);
    EXPECT_EQ(p.GainOrType, 370);
    EXPECT_EQ(Item(0, band).Gain, 370);
    EXPECT_EQ(curves.SelectedPoint(), band);
    EXPECT_EQ(view.updated, 1); // one recomputation for the six fields
    EXPECT_NEAR(curves.CurveRows(band)[col], 12.0f, 0.2f);
    EXPECT_TRUE(console.sliders[console.SliderOf(band)].focus);
    EXPECT_EQ(console.valuesChanged, pushed); // the slider already shows its values
    EXPECT_EQ(console.undoNotes, 1);
    EXPECT_EQ(edits.PendingAddr(), band);
    EXPECT_EQ(edited, std::vector<int>{band});

    // Switching the band off flattens its row.
    edits.Edit(band, ParamField::EQdisabled, -1, EditUndo::Gesture);
    EXPECT_EQ(curves.Point(band).BandOff, -1);
    EXPECT_NEAR(curves.CurveRows(band)[col], 0.0f, 1e-6f);
}

TEST_F(ParamEditorTest, FilterCutOffAndTypeMoveTheirPoint) {
    curves.DrawPageWave(7, 0); // subwoofer: HP type/cut-off at 1799/1800
    const int hp = curves.PointOfAddr(1800);
    ASSERT_EQ(hp, 5);
    edits.Edit(1800, ParamField::Value, 95, EditUndo::Gesture);
    EXPECT_EQ(curves.Point(hp).Freq, 95);
    EXPECT_EQ(curves.SelectedPoint(), hp);
    edits.Edit(1799, ParamField::Value, 3, EditUndo::Snapshot); // Bessel 24 dB
    EXPECT_EQ(curves.Point(hp).GainOrType, 3);
    EXPECT_EQ(Item(model.EditSlot(1799), 1799).Value, 3);
    EXPECT_EQ(edits.TakePendingAddr(), 1799); // the type item itself is sent
    EXPECT_EQ(console.snapshots, 1);
}

TEST_F(ParamEditorTest, UnboundAddressWritesTheStoreOnly) {
    // Effects page, echo EQ on show: the reverb low cut (781) has no point.
    curves.DrawPageWave(3, 0);
    const std::vector<float> total(curves.TotalCurve().begin(), curves.TotalCurve().end());
    const int updates = view.updated;
    edits.Edit(781, ParamField::Value, 200, EditUndo::Gesture);
    EXPECT_EQ(Item(0, 781).Value, 200);
    EXPECT_EQ(view.updated, updates);
    EXPECT_TRUE(std::equal(total.begin(), total.end(), curves.TotalCurve().begin()));
    EXPECT_EQ(edits.TakePendingAddr(), 781);
    // With the reverb EQ on show it is a point.
    curves.DrawPageWave(3, 1);
    edits.Edit(781, ParamField::Value, 150, EditUndo::Gesture);
    EXPECT_EQ(curves.Point(curves.SelectedPoint()).Freq, 150);
}

TEST_F(ParamEditorTest, RoundsTiesToEvenAndRefusesWhatIsNoInteger) {
    const std::pair<double, int> rounded[] = {{2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {7.49, 7}};
    for (auto [value, stored] : rounded) {
        edits.BeginEdit(2560, EditUndo::None);
        EXPECT_TRUE(edits.WriteRounded(ParamField::Value, value));
        edits.EndEdit();
        EXPECT_EQ(Item(0, 2560).Value, stored) << value;
    }
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 3e9}) {
        edits.BeginEdit(2560, EditUndo::None);
        EXPECT_FALSE(edits.WriteRounded(ParamField::Value, bad));
        edits.EndEdit();
        EXPECT_EQ(Item(0, 2560).Value, 7);
    }
}

TEST_F(ParamEditorTest, OnlyTheLastOnlineEditIsPending) {
    edits.Edit(1024, ParamField::Value, 1, EditUndo::None);
    edits.Edit(1028, ParamField::Value, 1, EditUndo::None);
    EXPECT_EQ(edits.TakePendingAddr(), 1028);
    EXPECT_EQ(edits.TakePendingAddr(), ParamEditor::kNoAddr);

    // Offline: the store and the curves change, nothing waits to be sent,
    // also once the link is back.
    online = false;
    edits.Edit(9, ParamField::Gain, 300, EditUndo::Gesture);
    EXPECT_EQ(curves.Point(9).GainOrType, 300);
    online = true;
    EXPECT_EQ(edits.TakePendingAddr(), ParamEditor::kNoAddr);
}

TEST_F(ParamEditorTest, WritePointStoresShowsAndQueuesThePoint) {
    curves.DrawPageWave(7, 0);
    const int hp = 5; // cut-off item 1800
    curves.Point(hp).Freq = 120;
    edits.WritePoint(hp, PointRecompute::Drag);
    EXPECT_EQ(Item(model.EditSlot(1800), 1800).Value, 120);
    EXPECT_EQ(console.sliders[console.SliderOf(1800)].value, 120);
    EXPECT_EQ(console.valuesChanged, 1);
    EXPECT_EQ(view.updated, 0); // a drag step recomputes without selecting
    EXPECT_EQ(edits.PendingPoint(), hp);
    EXPECT_EQ(edited, std::vector<int>{1800});

    curves.Point(0).GainOrType = 300;
    edits.WritePoint(0, PointRecompute::Update);
    EXPECT_EQ(curves.SelectedPoint(), 0);
    EXPECT_EQ(Item(model.EditSlot(curves.Point(0).Addr), curves.Point(0).Addr).Gain, 300);
    EXPECT_EQ(edits.PendingPoint(), 0);
    EXPECT_EQ(edits.TakePendingPoint(), curves.Point(0).Addr);
    EXPECT_EQ(edits.PendingPoint(), PageCurves::kNoPoint);
    EXPECT_EQ(edits.TakePendingPoint(), ParamEditor::kNoAddr);

    edits.WritePoint(curves.PointCount(), PointRecompute::Update); // no such point
    edits.WritePoint(PageCurves::kNoPoint, PointRecompute::Update);
    EXPECT_EQ(edits.PendingPoint(), PageCurves::kNoPoint);
}

TEST_F(ParamEditorTest, MisuseIsRefused) {
    EXPECT_THROW(edits.Write(ParamField::Value, 1), std::logic_error);
    EXPECT_THROW(edits.BeginEdit(-1, EditUndo::None), std::out_of_range);
    EXPECT_THROW(edits.BeginEdit(kAddrCount, EditUndo::None), std::out_of_range);
    edits.EndEdit(); // nothing open: nothing happens
    EXPECT_TRUE(edited.empty());
    EXPECT_EQ(edits.PendingAddr(), ParamEditor::kNoAddr);
}
