/*
 * Drives CurvePlot through real Qt mouse, key, wheel and focus events and checks the results in
 * PageCurves' points and curves, in ParamEditor's pending point, in the model store, and in
 * FakeConsole's sliders and undo notes. All timers step by hand through ManualClock, so each test
 * decides exactly when redraws, held-key repeats, wheel steps, fades and pulses fire. The fixture
 * is given one model, curve set, editor and clock shared with the plot. Point numbers index the
 * page's markers, and on the music page a band's point number equals its address.
 */
#include "plot/CurvePlot.h"
#include "FakeConsole.h"
#include "ModelSetup.h"
#include "clock/ManualClock.h"
#include "controls/SkinFont.h"
#include "controls/SkinSet.h"
#include "curves/PageCurves.h"
#include "curves/ParamEditor.h"
#include "model/Conversions.h"
#include "model/ParamModel.h"
#include "model/ValueTables.h"

#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// On the defaults' music page point 9 is a peaking band at -19 dB, far
// from every other marker; point 5 a peaking band at 0 dB.
constexpr int kLoneBand = 9;

// The console's plot at its usual size over the default store, with one
// slider per parameter address of kinds 0 .. 7 and hand-driven timers.
class CurvePlotTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so the model, clock, curves and editor exist before
    // the plot. The defaults are built only afterwards, and page 0 is drawn last.
    CurvePlotTest()
        : curves(model), edits(model, curves, host),
          plot(model, curves, edits, LoadSkins(), &clock) {
        InstallSkinFonts();
        model.BuildDefaults();
        // 1817 is kind 7's MenuEnd, so every address of kinds 0..7 gets a slider.
        host.AddSliders(0, 1817);
        curves.SetListener(&host);
        plot.resize(CurvePlot::kDefaultWidth, CurvePlot::kDefaultHeight);
        plot.show();
        plot.setFocus();
        ShowPage(0);
    }

    void ShowPage(int page) {
        // Advancing by the redraw delay lets the deferred redraw run, so marker positions read
        // afterwards are current.
        curves.DrawPageWave(page, 0);
        clock.Advance(PlotAnimation::kRedrawDelayMs);
    }
    QPoint MarkerAt(int point) const {
        const PlotGeometry &g = plot.Renderer().Geometry();
        const CurvePoint &p = curves.Point(point);
        // X comes from the frequency through the grid and is rounded; Y is read directly.
        return {static_cast<int>(std::lround(g.MarkerX(p, curves.Grid()))), g.MarkerY(p)};
    }
    const ParamItem &Stored(int addr) const {
        // Reads the slot the model edits for this address, so it follows the bass mode.
        return model.ParamStore()[model.EditSlot(addr)][addr];
    }
    const FakeConsole::Slider &SliderOf(int point) const {
        // Looks up the slider by the point's value address; at() fails if there is no slider for
        // it.
        return host.sliders.at(host.SliderOf(curves.Point(point).ValueAddr()));
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(&plot, button, {}, at);
    }
    void Move(QPoint to) { QTest::mouseMove(&plot, to); }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(&plot, button, {}, at);
    }
    void Key(int key) {
        QTest::keyPress(&plot, static_cast<Qt::Key>(key));
        QTest::keyRelease(&plot, static_cast<Qt::Key>(key));
    }
    void Wheel(int delta, Qt::KeyboardModifiers mods = {}) {
        const QPointF at = MarkerAt(kLoneBand);
        // Aimed at the lone band's marker. A delta of ±120 is one notch; Ctrl is passed as a
        // modifier.
        QWheelEvent ev(at, plot.mapToGlobal(at), {}, {0, delta}, Qt::NoButton, mods,
                       Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&plot, &ev);
    }

    ParamModel model;
    FakeConsole host;
    ManualClock clock;
    PageCurves curves;
    ParamEditor edits;
    CurvePlot plot;
};

} // namespace

// 17 points on the music page. Compared with the widget's 1006×154, the plot bottom sits 8 px up
// and the grid has 45 fewer columns than pixels.
TEST_F(CurvePlotTest, LaysOutTheStandardPlot) {
    const PlotGeometry &g = plot.Renderer().Geometry();
    EXPECT_EQ(g.PlotBottom(), 146);
    EXPECT_EQ(g.ZeroY(), 61);
    EXPECT_EQ(curves.Grid().GridCount(), 961);
    EXPECT_EQ(plot.Renderer().FinalLayer().size(), QSize(1006, 154));
    EXPECT_EQ(curves.PointCount(), 17);
}

// Sizes too small for the plot leave the old layers, grid and curves in place. A usable size lays
// out again: 800×200 gives bottom 192 (200 - 8) and 755 columns (800 - 45), the same offsets as
// the standard size.
TEST_F(CurvePlotTest, MinimisedPlotKeepsItsLayersAndCurves) {
    const float total = curves.TotalCurve()[300];
    plot.resize(30, 154);
    plot.resize(1006, 10);
    EXPECT_EQ(plot.Renderer().FinalLayer().size(), QSize(1006, 154));
    EXPECT_EQ(curves.Grid().GridCount(), 961);
    EXPECT_EQ(curves.TotalCurve()[300], total);

    plot.resize(800, 200);
    EXPECT_EQ(plot.Renderer().FinalLayer().size(), QSize(800, 200));
    EXPECT_EQ(plot.Renderer().Geometry().PlotBottom(), 192);
    EXPECT_EQ(curves.Grid().GridCount(), 755);
}

// The pick area is a square: ±13 px on both axes picks, and 14 on either axis misses.
// UpdatePoint(0) resets the selection first, so a miss leaves point 0 selected.
TEST_F(CurvePlotTest, PressPicksAMarkerWithinThirteenPixels) {
    struct Case {
        int dx, dy;
        bool picks;
    };
    const Case cases[] = {
        {-13, -13, true},  {13, 13, true},    {0, 0, true},
        {-14, -13, false}, {-13, -14, false}, {14, 0, false},
    };
    for (const Case &k : cases) {
        curves.UpdatePoint(0);
        const QPoint at = MarkerAt(kLoneBand) + QPoint(k.dx, k.dy);
        Press(at);
        EXPECT_EQ(curves.SelectedPoint(), k.picks ? kLoneBand : 0) << k.dx << "," << k.dy;
        EXPECT_EQ(plot.Editor().Dragging(), k.picks);
        Release(at);
        EXPECT_FALSE(plot.Editor().Dragging());
    }
    EXPECT_EQ(host.undoNotes, 0); // a press alone edits nothing
}

TEST_F(CurvePlotTest, OverlappingMarkersGoToTheLowerNumberedPoint) {
    // Band 4 on top of band 5, the high-pass under band 3 (both at 0 dB).
    for (int slot : {0, 1}) {
        // Band 4 takes band 5's frequency, and the high-pass cut-off at address 15 takes band 3's,
        // so each pair of markers coincides.
        model_setup::PokeStore(model, slot, 4, ParamField::Freq, model.ParamStore()[slot][5].Freq);
        model_setup::PokeStore(model, slot, 15, ParamField::Value,
                               model.ParamStore()[slot][3].Freq);
    }
    ShowPage(0);
    ASSERT_EQ(MarkerAt(4), MarkerAt(5));
    ASSERT_EQ(MarkerAt(3), MarkerAt(15));
    EXPECT_EQ(plot.Editor().PickAt(MarkerAt(5)), 4);
    EXPECT_EQ(plot.Editor().PickAt(MarkerAt(15)), 3);

    // A switched-off band is passed over.
    model_setup::PokeStore(model, 0, 3, ParamField::EQdisabled, -1);
    model_setup::PokeStore(model, 1, 3, ParamField::EQdisabled, -1);
    ShowPage(0);
    EXPECT_EQ(plot.Editor().PickAt(MarkerAt(15)), 15);
}

TEST_F(CurvePlotTest, DragMovesTheBandAndWritesSliderAndStore) {
    const QPoint start = MarkerAt(kLoneBand);
    Press(start);
    // y -30 is above the plot: the position asks for +16 dB, and the gain is clamped to kGainMax.
    // The frequency index is FreqIndexOf of the Hz under x.
    const QPoint to(start.x() + 60, -30); // above the top of the plot
    Move(to);
    Release(to);

    const CurvePoint &p = curves.Point(kLoneBand);
    const int freq = ValueTables::FreqIndexOf(static_cast<float>(curves.FreqAtX(to.x())));
    EXPECT_EQ(p.Freq, freq);
    EXPECT_EQ(p.GainOrType, Conversions::kGainMax); // +16 dB from the position, held at +12
    EXPECT_EQ(Stored(p.Addr).Gain, Conversions::kGainMax);
    EXPECT_EQ(Stored(p.Addr).Freq, freq);
    EXPECT_TRUE(SliderOf(kLoneBand).hasBand);
    EXPECT_EQ(SliderOf(kLoneBand).band.GainOrType, Conversions::kGainMax);
    EXPECT_EQ(SliderOf(kLoneBand).band.Freq, freq);
    EXPECT_GE(host.undoNotes, 1);
    EXPECT_EQ(edits.PendingPoint(), kLoneBand);
    // Take returns the point's address and clears it; a second take gives -1 and PendingPoint
    // reports kNoPoint.
    EXPECT_EQ(edits.TakePendingPoint(), p.Addr);
    EXPECT_EQ(edits.PendingPoint(), PageCurves::kNoPoint);
    EXPECT_EQ(edits.TakePendingPoint(), -1);
    // The row follows the drag: +12 dB at the new centre.
    const int column = static_cast<int>(std::lround(curves.XAtFreq(ValueTables::FreqTable[freq]))) -
                       CurveGrid::kLeft;
    EXPECT_NEAR(curves.CurveRows(kLoneBand)[column], 12.0f, 0.2f);
}

TEST_F(CurvePlotTest, HighPassDraggedToTheLeftEndSwitchesOff) {
    // On this page the default high-pass cuts below -10 dB at the left edge. Dragging it to x 0
    // sets its Freq and stored Value to 0, which switches it off: its marker drops to the zero
    // line and the left edge returns to 0 dB.
    ShowPage(1); // microphone: lone high-pass cut-off, point 15
    const int hp = 15;
    ASSERT_EQ(curves.Point(hp).PointKind, CurvePointKind::HighPass);
    const float before = curves.TotalCurve()[0];
    ASSERT_LT(before, -10.0f);
    const QPoint start = MarkerAt(hp);
    Press(start);
    Move({-50, start.y() - 40}); // x is held at 0; the gain of a filter does not move
    Release({0, start.y()});

    EXPECT_EQ(curves.Point(hp).Freq, 0);
    EXPECT_EQ(Stored(curves.Point(hp).ValueAddr()).Value, 0);
    EXPECT_EQ(edits.TakePendingPoint(), curves.Point(hp).ValueAddr());
    EXPECT_EQ(SliderOf(hp).value, 0);
    EXPECT_EQ(MarkerAt(hp).y(), plot.Renderer().Geometry().ZeroY());
    EXPECT_NEAR(curves.TotalCurve()[0], 0.0f, 0.01f);
}

TEST_F(CurvePlotTest, RebuiltPageEndsTheDragAndKeepsThePendingAddress) {
    const QPoint start = MarkerAt(kLoneBand);
    Press(start);
    Move(start + QPoint(20, -20));
    // Redrawing the page mid-drag ends the drag. Later moves must not touch the new page's point
    // 0, and the pending address stays the one the drag set.
    ShowPage(1); // say a read from the speaker refreshed every control
    const CurvePoint first = curves.Point(0);
    Move(start + QPoint(40, -40));
    Release(start + QPoint(40, -40));

    EXPECT_FALSE(plot.Editor().Dragging());
    EXPECT_EQ(curves.Point(0).Freq, first.Freq);
    EXPECT_EQ(curves.Point(0).GainOrType, first.GainOrType);
    EXPECT_EQ(edits.TakePendingPoint(), kLoneBand); // the music band, not microphone point 9
}

TEST_F(CurvePlotTest, RightDragStepsQEveryMoreThanFivePixels) {
    // A peaking band steps Q, a low shelf its slope.
    struct Case {
        int qType;
        int dx;
        int dq; // change of the stepped index
    };
    // Only a horizontal move of more than 5 px steps, once, in either direction; the 9 px vertical
    // offset does nothing. QType 0 steps Q and QType 1 steps SQ. An undo note is added only when
    // an index changed.
    const Case cases[] = {
        {0, 5, 0}, {0, 6, 1}, {0, -5, 0}, {0, -6, -1}, {1, 6, 1}, {1, -6, -1},
    };
    for (const Case &k : cases) {
        for (int slot : {0, 1}) {
            model_setup::PokeStore(model, slot, kLoneBand, ParamField::QType, k.qType);
            model_setup::PokeStore(model, slot, kLoneBand, ParamField::Q, 16);
            model_setup::PokeStore(model, slot, kLoneBand, ParamField::SQ, 10);
        }
        ShowPage(0);
        const int notes = host.undoNotes;
        const QPoint start = MarkerAt(kLoneBand);
        Press(start, Qt::RightButton);
        Move(start + QPoint(k.dx, 9));
        Release(start + QPoint(k.dx, 9), Qt::RightButton);

        const CurvePoint &p = curves.Point(kLoneBand);
        EXPECT_EQ(p.Q, k.qType == 0 ? 16 + k.dq : 16) << k.qType << " " << k.dx;
        EXPECT_EQ(p.SQ, k.qType != 0 ? 10 + k.dq : 10) << k.qType << " " << k.dx;
        EXPECT_EQ(Stored(kLoneBand).Q, p.Q);
        EXPECT_EQ(Stored(kLoneBand).SQ, p.SQ);
        EXPECT_EQ(MarkerAt(kLoneBand), start); // frequency and gain stay
        EXPECT_EQ(host.undoNotes > notes, k.dq != 0);
    }
}

TEST_F(CurvePlotTest, RightDragOnAFilterChangesNothing) {
    ShowPage(1); // microphone: lone high-pass cut-off, point 15
    const int hp = 15;
    // The high-pass is still selected by a right press, but it has no Q to step, so no undo note
    // or pending point follows.
    const CurvePoint before = curves.Point(hp);
    const QPoint start = MarkerAt(hp);
    Press(start, Qt::RightButton);
    ASSERT_EQ(curves.SelectedPoint(), hp);
    Move(start + QPoint(40, 0));
    Move(start - QPoint(40, 0));
    Release(start, Qt::RightButton);

    EXPECT_EQ(curves.Point(hp).Freq, before.Freq);
    EXPECT_EQ(host.undoNotes, 0); // no empty undo step
    EXPECT_EQ(edits.PendingPoint(), PageCurves::kNoPoint);
}

TEST_F(CurvePlotTest, QuickRightSelectsTheNextPoint) {
    curves.UpdatePoint(14);
    QTest::keyPress(&plot, Qt::Key_Right);
    // A press released before five long-press ticks counts as a tap: it selects the next point and
    // moves nothing.
    clock.Advance(4 * PlotEditor::kLongPressMs); // four ticks: still a tap
    QTest::keyRelease(&plot, Qt::Key_Right);
    EXPECT_EQ(curves.SelectedPoint(), 15);
    EXPECT_EQ(curves.Point(15).Freq, 0); // nothing moved
    EXPECT_EQ(host.undoNotes, 0);

    Key(Qt::Key_Right);
    EXPECT_EQ(curves.SelectedPoint(), 16);
    // With 17 points, Right from 16 wraps to 0, and Left from 0 wraps back to 16.
    Key(Qt::Key_Right); // wraps to the first point
    EXPECT_EQ(curves.SelectedPoint(), 0);
    Key(Qt::Key_Left);
    EXPECT_EQ(curves.SelectedPoint(), 16);
}

TEST_F(CurvePlotTest, NeighbourSelectionSkipsSwitchedOffBands) {
    for (int slot : {0, 1}) {
        model_setup::PokeStore(model, slot, 3, ParamField::EQdisabled, -1);
        model_setup::PokeStore(model, slot, 4, ParamField::EQdisabled, -1);
    }
    ShowPage(0);
    // Bands 3 and 4 are off, so Right from 2 lands on 5, and Left goes back to 2.
    curves.UpdatePoint(2);
    Key(Qt::Key_Right);
    EXPECT_EQ(curves.SelectedPoint(), 5);
    Key(Qt::Key_Left);
    EXPECT_EQ(curves.SelectedPoint(), 2);
}

TEST_F(CurvePlotTest, HeldRightMovesTheFrequencyAndKeepsTheSelection) {
    curves.UpdatePoint(kLoneBand);
    const int freq = curves.Point(kLoneBand).Freq;
    QTest::keyPress(&plot, Qt::Key_Right);
    // The first repeat comes on the fifth tick (250 ms, per the comment below), then one index per
    // tick. Two more ticks give freq + 3, and nothing moves after release.
    clock.Advance(5 * PlotEditor::kLongPressMs - 1);
    EXPECT_EQ(curves.Point(kLoneBand).Freq, freq);
    clock.Advance(1); // the fifth tick, 250 ms after the press
    EXPECT_EQ(curves.Point(kLoneBand).Freq, freq + 1);
    clock.Advance(2 * PlotEditor::kLongPressMs); // then one index per tick
    EXPECT_EQ(curves.Point(kLoneBand).Freq, freq + 3);
    QTest::keyRelease(&plot, Qt::Key_Right);
    clock.Advance(500);

    EXPECT_EQ(curves.SelectedPoint(), kLoneBand);
    EXPECT_EQ(curves.Point(kLoneBand).Freq, freq + 3);
    EXPECT_EQ(Stored(kLoneBand).Freq, freq + 3);
    EXPECT_EQ(SliderOf(kLoneBand).band.Freq, freq + 3);
    EXPECT_EQ(edits.PendingPoint(), kLoneBand);
    // Held steps still reach the store and the slider and set the pending point.
    EXPECT_EQ(host.undoNotes, 0); // held steps are not undo gestures
}

TEST_F(CurvePlotTest, HeldKeyStopsWhenThePlotLosesTheKeyboard) {
    curves.UpdatePoint(kLoneBand);
    const int freq = curves.Point(kLoneBand).Freq;
    QTest::keyPress(&plot, Qt::Key_Left);
    clock.Advance(5 * PlotEditor::kLongPressMs);
    ASSERT_EQ(curves.Point(kLoneBand).Freq, freq - 1);
    // Losing focus ends the repeat as a release would, so a further second moves nothing.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(&plot, &out);
    clock.Advance(1000);
    EXPECT_EQ(curves.Point(kLoneBand).Freq, freq - 1);
}

TEST_F(CurvePlotTest, KeysStepGainAndQOfTheSelectedBand) {
    struct Case {
        int key;
        int dGain;
        int dQ;
    };
    // Up and Down step the gain by one raw unit (0.1 dB), and Home and End step the Q index by
    // one. Each key press is one undo note.
    const Case cases[] = {
        {Qt::Key_Up, 1, 0},
        {Qt::Key_Down, -1, 0},
        {Qt::Key_Home, 0, 1},
        {Qt::Key_End, 0, -1},
    };
    for (const Case &k : cases) {
        curves.UpdatePoint(kLoneBand);
        const CurvePoint before = curves.Point(kLoneBand);
        const int notes = host.undoNotes;
        Key(k.key);
        const CurvePoint &p = curves.Point(kLoneBand);
        EXPECT_EQ(p.GainOrType, before.GainOrType + k.dGain) << k.key;
        EXPECT_EQ(p.Q, before.Q + k.dQ) << k.key;
        EXPECT_EQ(Stored(kLoneBand).Gain, p.GainOrType);
        EXPECT_EQ(Stored(kLoneBand).Q, p.Q);
        EXPECT_EQ(host.undoNotes, notes + 1);
        EXPECT_EQ(edits.PendingPoint(), kLoneBand);
        EXPECT_EQ(edits.TakePendingPoint(), kLoneBand); // band 9 is address 9
    }
    // Held at the gain limit.
    for (int slot : {0, 1})
        model_setup::PokeStore(model, slot, kLoneBand, ParamField::Gain, Conversions::kGainMin);
    ShowPage(0);
    curves.UpdatePoint(kLoneBand);
    Key(Qt::Key_Down);
    EXPECT_EQ(curves.Point(kLoneBand).GainOrType, Conversions::kGainMin);
}

TEST_F(CurvePlotTest, WheelNotchIsADeferredKey) {
    curves.UpdatePoint(kLoneBand);
    const CurvePoint before = curves.Point(kLoneBand);

    // Notches act only after kWheelDelayMs. Ctrl steps Q, a plain notch steps gain, and a notch
    // down lowers it.
    Wheel(120, Qt::ControlModifier);
    EXPECT_EQ(curves.Point(kLoneBand).Q, before.Q); // not yet
    clock.Advance(PlotEditor::kWheelDelayMs);
    EXPECT_EQ(curves.Point(kLoneBand).Q, before.Q + 1);
    Wheel(-120, Qt::ControlModifier);
    clock.Advance(PlotEditor::kWheelDelayMs);
    EXPECT_EQ(curves.Point(kLoneBand).Q, before.Q);

    Wheel(-120);
    clock.Advance(PlotEditor::kWheelDelayMs);
    EXPECT_EQ(curves.Point(kLoneBand).GainOrType, before.GainOrType - 1);

    // Anything but exactly one notch is ignored.
    for (int delta : {240, 60, -121}) Wheel(delta);
    clock.Advance(100);
    EXPECT_EQ(curves.Point(kLoneBand).GainOrType, before.GainOrType - 1);
    EXPECT_EQ(host.undoNotes, 3);
}

TEST_F(CurvePlotTest, LockedPlotIgnoresMouseKeysAndWheel) {
    // With bass auto control on, page 7's plot is locked, so every input path must leave the
    // selection, the point, the undo notes and the pending point unchanged.
    model.SetBassAutoControl(1);
    ShowPage(7); // the subwoofer's bands follow the auto control
    ASSERT_TRUE(curves.PlotLocked());
    curves.UpdatePoint(1);
    const CurvePoint before = curves.Point(1);

    const QPoint at = MarkerAt(2);
    Press(at);
    Move(at + QPoint(40, -40));
    Release(at + QPoint(40, -40));
    for (int key : {Qt::Key_Up, Qt::Key_Home, Qt::Key_Right}) Key(key);
    QTest::keyPress(&plot, Qt::Key_Right);
    clock.Advance(1000);
    QTest::keyRelease(&plot, Qt::Key_Right);
    Wheel(120);
    clock.Advance(100);

    EXPECT_EQ(curves.SelectedPoint(), 1);
    EXPECT_EQ(curves.Point(1).Freq, before.Freq);
    EXPECT_EQ(curves.Point(1).GainOrType, before.GainOrType);
    EXPECT_EQ(curves.Point(1).Q, before.Q);
    EXPECT_EQ(host.undoNotes, 0);
    EXPECT_EQ(edits.PendingPoint(), PageCurves::kNoPoint);
}

TEST_F(CurvePlotTest, FadeRunsOutAfterAnEdit) {
    curves.UpdatePoint(kLoneBand);
    // An edit restarts the fade at SelectedCurve level 5 with a redraw queued. After kIdleMs the
    // redraw has run, but the level is still 5.
    EXPECT_EQ(plot.Animation().Phase(), FadePhase::SelectedCurve);
    EXPECT_EQ(plot.Animation().FadeLevel(), 5);
    EXPECT_TRUE(plot.Animation().RedrawPending());
    clock.Advance(PlotAnimation::kIdleMs);
    EXPECT_FALSE(plot.Animation().RedrawPending());
    EXPECT_EQ(plot.Animation().FadeLevel(), 5);

    // Levels after each 70 ms step: the selected area fades out, the
    // combined area fades in.
    const std::pair<FadePhase, int> steps[] = {
        {FadePhase::SelectedCurve, 4}, {FadePhase::SelectedCurve, 3}, {FadePhase::SelectedCurve, 2},
        {FadePhase::SelectedCurve, 1}, {FadePhase::SelectedCurve, 0}, {FadePhase::CombinedCurve, 0},
        {FadePhase::CombinedCurve, 1}, {FadePhase::CombinedCurve, 2}, {FadePhase::CombinedCurve, 3},
        {FadePhase::CombinedCurve, 4}, {FadePhase::CombinedCurve, 5},
    };
    // Eleven steps: the selected curve falls 5 → 0, the phase switches to CombinedCurve at 0, and
    // that level rises back to 5.
    for (const auto &[phase, level] : steps) {
        clock.Advance(PlotAnimation::kFadeStepMs);
        EXPECT_EQ(plot.Animation().Phase(), phase);
        EXPECT_EQ(plot.Animation().FadeLevel(), level);
    }
    EXPECT_FALSE(plot.Animation().Fading());

    // A drag holds the fade until the button is released.
    const QPoint at = MarkerAt(kLoneBand);
    Press(at);
    Move(at + QPoint(10, 0));
    clock.Advance(5000);
    EXPECT_EQ(plot.Animation().Phase(), FadePhase::SelectedCurve);
    EXPECT_EQ(plot.Animation().FadeLevel(), 5);
    Release(at + QPoint(10, 0));
    // The idle wait restarts at release, so one idle period plus one step gives level 4.
    clock.Advance(PlotAnimation::kIdleMs + PlotAnimation::kFadeStepMs);
    EXPECT_EQ(plot.Animation().FadeLevel(), 4);
}

TEST_F(CurvePlotTest, SelectedMarkerPulsesEveryFourBaseTicks) {
    const bool start = plot.Animation().PulsePhase();
    // The phase flips on the fourth tick and again four ticks later.
    for (int tick = 1; tick <= 3; ++tick) {
        plot.PulseTick();
        EXPECT_EQ(plot.Animation().PulsePhase(), start) << tick;
    }
    plot.PulseTick();
    EXPECT_NE(plot.Animation().PulsePhase(), start);
    for (int tick = 0; tick < 4; ++tick) plot.PulseTick();
    EXPECT_EQ(plot.Animation().PulsePhase(), start);
}

// The pulse changes only the selected marker: with none on show (a band
// switched off), the flip redraws nothing.
TEST_F(CurvePlotTest, PulseRedrawsOnlyAShownSelectedMarker) {
    // cacheKey changes when the final layer holds a new image, so a changed key means the flip
    // redrew the plot.
    auto flipRedraws = [&] {
        const qint64 before = plot.Renderer().FinalLayer().cacheKey();
        for (int tick = 0; tick < PlotAnimation::kPulseTicks - 1; ++tick) plot.PulseTick();
        return plot.Renderer().FinalLayer().cacheKey() != before;
    };
    curves.UpdatePoint(kLoneBand);
    clock.Advance(PlotAnimation::kRedrawDelayMs);
    ASSERT_TRUE(plot.Renderer().SelectedMarkerShown());
    EXPECT_TRUE(flipRedraws());

    // BandOff is set on the point itself, and UpdatePoint then redraws without the selected
    // marker.
    curves.Point(kLoneBand).BandOff = 1;
    curves.UpdatePoint(kLoneBand);
    clock.Advance(PlotAnimation::kRedrawDelayMs);
    ASSERT_FALSE(plot.Renderer().SelectedMarkerShown());
    const bool phase = plot.Animation().PulsePhase();
    EXPECT_FALSE(flipRedraws());
    EXPECT_NE(plot.Animation().PulsePhase(), phase) << "the phase keeps its rhythm";
}

TEST(CurvePlotPulse, WaitsForTheFirstDrawing) {
    ParamModel model;
    model.BuildDefaults();
    FakeConsole host;
    ManualClock clock;
    PageCurves curves(model);
    ParamEditor edits(model, curves, host);
    // Never shown, so never painted; the pulse phase is expected to stay false through 8 ticks.
    CurvePlot plot(model, curves, edits, LoadSkins(), &clock); // never shown, never drawn
    for (int tick = 0; tick < 8; ++tick) plot.PulseTick();
    EXPECT_FALSE(plot.Animation().PulsePhase());
}
