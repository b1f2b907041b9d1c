/*
 * Behaviour tests for MScrollBar. They cover the range and starting position each design forces,
 * the mute flag carried in the value, the equaliser strip's zones and text entry, track clicks,
 * the hold timer, dragging, the knob, the wheel and keys, and the states that refuse input. They
 * also check how ModelSliderHost reads a ParamModel. Most tests build a SliderRig with a type,
 * value type and maximum, drive its pointer, key and clock helpers, and compare its Edits count to
 * the changes the slider should report.
 */
#include "ModelSetup.h"
#include "SliderTestSupport.h"
#include "controls/StripGeometry.h"

#include "controls/ModelSliderHost.h"
#include "model/ParamModel.h"
#include "model/ValueTables.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MScrollBarTest : public ::testing::Test {
protected:
    // Number texts such as "0.0" and typed entries are checked with a '.' decimal separator, so
    // the default locale is forced to C for each test and restored afterwards.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

// ---- value, position and mute flag ----

TEST_F(MScrollBarTest, FaderAndStripTypesForceTheirRangeAndStartInTheMiddle) {
    struct Case {
        int type, maxValue, valueType, position;
    };
    // Types 0, 1 and 8 override the design's MaxValue 12 and ValueType 3 with their own. Type 0
    // starts at 150 / 2 = 75 and type 8 at 50. Type 1 starts at 240, which the strip tests show as
    // gain 0.0.
    for (const Case c : {Case{0, 150, 10, 75}, Case{1, 360, 15, 240}, Case{8, 100, 17, 50}}) {
        MScrollBar s(LoadSkins());
        SliderDesign d;
        d.ScrollBarType = c.type;
        d.MaxValue = 12;
        d.ValueType = 3;
        s.ApplyDesign(d);
        EXPECT_EQ(s.MaxValue(), c.maxValue) << c.type;
        EXPECT_EQ(s.ValueType(), c.valueType) << c.type;
        EXPECT_EQ(s.Position(), c.position) << c.type;
        EXPECT_EQ(s.size(), s.Layout().size);
    }
    MScrollBar plain(LoadSkins());
    SliderDesign d;
    d.ScrollBarType = 2;
    d.MaxValue = 89; // the middle rounds to even
    plain.ApplyDesign(d);
    EXPECT_EQ(plain.Position(), 44);
    // A maximum of 0 is raised to 1. The position 44 is clamped to the new top.
    plain.SetMaxValue(0);
    EXPECT_EQ(plain.MaxValue(), 1);
    EXPECT_EQ(plain.Position(), 1);
}

// On the percent fader the text follows the value, not the position. 200 is already at the top
// position (150) but still reads 200%.
TEST_F(MScrollBarTest, PercentFaderTextsAndValues) {
    SliderRig r(0);
    r.slider->SetValue(99);
    EXPECT_EQ(r.slider->DisplayText(), QStringLiteral("99%"));
    r.slider->SetValue(200);
    EXPECT_EQ(r.slider->Position(), 150);
    EXPECT_EQ(r.slider->DisplayText(), QStringLiteral("200%"));
    r.slider->SetValue(175);
    EXPECT_EQ(r.slider->Position(), 137);
    EXPECT_EQ(r.Edits(), 0); // assignments never report
}

// With the mute option (HScrollSize 3) the flag adds 250 to the value. 260 is the flag plus
// position 10, and Value() still returns 260.
TEST_F(MScrollBarTest, MuteFlagTravelsInsideTheValue) {
    SliderRig r(2, 10, 150);
    r.slider->SetHScrollSize(3);
    r.slider->SetValue(260);
    EXPECT_TRUE(r.slider->MuteFlag());
    EXPECT_EQ(r.slider->Position(), 10);
    EXPECT_FLOAT_EQ(r.slider->Value(), 260);
    r.slider->SetValue(40);
    EXPECT_FALSE(r.slider->MuteFlag());
    EXPECT_FLOAT_EQ(r.slider->Value(), 40);

    // Without the mute option 260 is just a large value.
    SliderRig plain(2, 10, 150);
    plain.slider->SetValue(260);
    EXPECT_FALSE(plain.slider->MuteFlag());
    EXPECT_EQ(plain.slider->Position(), 150);
    EXPECT_FLOAT_EQ(plain.slider->Value(), 200);
}

// Values below and above the range clamp to the ends, and NaN gives position 0.
TEST_F(MScrollBarTest, OutOfRangeAndNonNumberValuesAreLimited) {
    SliderRig r(2, 0, 80);
    r.slider->SetValue(-5);
    EXPECT_EQ(r.slider->Position(), 0);
    r.slider->SetValue(1e9f);
    EXPECT_EQ(r.slider->Position(), 80);
    r.slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(r.slider->Position(), 0);
    r.slider->SetValue(40.5f); // ties to even
    EXPECT_EQ(r.slider->Position(), 40);
}

// On the type 0 fader the mute button acts on release. It turns 30 into 280 and reports once,
// without stepping the fader.
TEST_F(MScrollBarTest, MuteButtonTogglesOnRelease) {
    SliderRig r(0);
    r.slider->SetValue(30);
    r.Press({18, 165});
    EXPECT_FALSE(r.slider->MuteFlag());
    EXPECT_EQ(r.Edits(), 0);
    r.Release({18, 165});
    EXPECT_TRUE(r.slider->MuteFlag());
    EXPECT_FLOAT_EQ(r.slider->Value(), 280);
    EXPECT_EQ(r.Edits(), 1);
    EXPECT_EQ(r.slider->Position(), 30); // the press did not step the fader

    // On the horizontal fader with the mute option, both the full-height zone and the drawn button
    // toggle the flag. Neither moves the position from its middle.
    SliderRig h(2, 10, 150);
    h.slider->SetHScrollSize(3);
    h.Click({146, 38}); // the zone spans the whole height
    EXPECT_TRUE(h.slider->MuteFlag());
    h.Click({138, 6}); // the drawn button answers too
    EXPECT_FALSE(h.slider->MuteFlag());
    EXPECT_EQ(h.slider->Position(), 75);
}

// ---- the equaliser strip ----

class StripTest : public MScrollBarTest {
protected:
    // A fresh type 1 equaliser strip, plus points inside its gain, frequency, Q and on/off zones.
    SliderRig r{1};
    QPoint gainZone{20, 130}, freqZone{20, 145}, qZone{20, 158}, onOff{20, 170};
};

// The strip draws the 18 x 22 fader thumb: every row of it starts a drag,
// and at the lowest gain the readout panel stays clear of it.
TEST_F(StripTest, EveryVisibleRowOfTheThumbGrabs) {
    const SliderLayout &l = r.slider->Layout();
    for (int row = 0; row < 22; ++row) {
        // A new rig per row, so each drag starts from the same position 240.
        SliderRig s{1};
        const QPoint origin = l.ThumbOrigin(l.ThumbCentre(s.slider->Position(), 360));
        const QPoint at(origin.x() + 9, origin.y() + row);
        s.Press(at);
        // 19 pixels × 360 steps / 95 pixels = 72 steps up.
        s.Move(at - QPoint(0, 19)); // 19 pixels up: 72 steps of 360 over 95 pixels
        EXPECT_EQ(s.slider->Position(), 240 + 72) << "row " << row;
        s.Release(at - QPoint(0, 19));
    }
    const QPoint lowest = l.ThumbOrigin(l.ThumbCentre(0, 360));
    const int readoutTop = int(StripGeometry(0).TextBox(StripField::Gain).top());
    // The thumb at position 0 reaches below the top of the gain readout.
    EXPECT_GT(lowest.y() + 22, readoutTop); // the image would reach the readout...
    // ...but the readout's top rows look the same with the thumb far away.
    r.slider->SetValue(10); // position 0, the lowest gain
    const QImage low = r.slider->grab().toImage();
    r.slider->SetValue(210);
    const QImage high = r.slider->grab().toImage();
    // The first two readout rows, across the thumb's 18 columns, are compared at the lowest and a
    // high gain. They must match, so the thumb is not drawn over the readout.
    for (int y = readoutTop; y < readoutTop + 2; ++y)
        for (int x = 16; x < 34; ++x) EXPECT_EQ(low.pixel(x, y), high.pixel(x, y)) << x << "," << y;
}

// Position 240 reads 0.0 and corresponds to the value 250.
TEST_F(StripTest, ShowsGainTextAtTheMiddle) {
    EXPECT_EQ(r.slider->Position(), 240);
    EXPECT_EQ(r.slider->DisplayText(), QStringLiteral("0.0"));
    EXPECT_FLOAT_EQ(r.slider->Value(), 250);
}

TEST_F(StripTest, TypedGainIsLimited) {
    // A click on the gain text opens the entry box with the current text already selected.
    r.Click(gainZone);
    ASSERT_EQ(r.slider->EntryTarget(), StripField::Gain);
    EXPECT_EQ(r.slider->EntryBox()->text(), QStringLiteral("0.0"));
    EXPECT_EQ(r.slider->EntryBox()->selectedText(), QStringLiteral("0.0"));
    r.slider->EntryBox()->setText(QStringLiteral("-30"));
    QTest::keyClick(r.slider->EntryBox(), Qt::Key_Return);
    // -30 is below the range and lands on position 0. Return commits, closes the box and reports
    // once.
    EXPECT_EQ(r.slider->Position(), 0);
    EXPECT_FALSE(r.slider->EntryTarget().has_value());
    EXPECT_FALSE(r.slider->EntryBox()->isVisible());
    EXPECT_EQ(r.Edits(), 1);
}

TEST_F(StripTest, LettersInTheQBoxGiveTheEntryAt070) {
    // Text with no number in the Q box still commits, setting q to 10 and sQ to 60 instead of
    // being rejected.
    r.Click(qZone);
    ASSERT_EQ(r.slider->EntryTarget(), StripField::Q);
    r.slider->EntryBox()->setText(QStringLiteral("abc"));
    QTest::keyClick(r.slider->EntryBox(), Qt::Key_Return);
    EXPECT_EQ(r.slider->q(), 10);
    EXPECT_EQ(r.slider->sQ(), 60);
}

TEST_F(StripTest, LosingFocusDropsTheTypedText) {
    r.Click(freqZone);
    const int before = r.slider->Freq();
    r.slider->EntryBox()->setText(QStringLiteral("5000"));
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    // Focus loss closes the entry without applying the typed 5000 and without reporting.
    QApplication::sendEvent(r.slider->EntryBox(), &out);
    EXPECT_FALSE(r.slider->EntryTarget().has_value());
    EXPECT_EQ(r.slider->Freq(), before);
    EXPECT_EQ(r.Edits(), 0);
}

TEST_F(StripTest, KeysStepTheOpenField) {
    r.Click(freqZone);
    const int before = r.slider->Freq();
    // While a field is open, Up steps the frequency index by one. The box then shows the table
    // frequency with up to 7 significant digits. The gain stays where it was.
    QTest::keyClick(r.slider->EntryBox(), Qt::Key_Up);
    EXPECT_EQ(r.slider->Freq(), before + 1);
    EXPECT_EQ(r.slider->EntryBox()->text(),
              QString::number(double(ValueTables::FreqTable[before + 1]), 'g', 7));
    EXPECT_EQ(r.Edits(), 1);
    EXPECT_EQ(r.slider->Position(), 240);
}

TEST_F(StripTest, KeysOverTheFrequencyAndQZonesStepThoseFields) {
    // Without opening a box, keys act on the field under the pointer.
    r.Enter();
    r.Move(qZone, Qt::NoButton);
    r.Key(Qt::Key_Down);
    EXPECT_EQ(r.slider->q(), 69);
    // QType 1 gives the Q zone a separate shelf value, sQ, whose Up step stops at 26.
    r.slider->SetQType(1);
    r.Key(Qt::Key_Up);
    EXPECT_EQ(r.slider->sQ(), 26); // shelf slope limited to 1.80
    r.Move(gainZone, Qt::NoButton);
    // Over the gain text the key steps the fader from 240 to 241. That makes three reports in all.
    r.Key(Qt::Key_Up); // over the gain text the key moves the fader
    EXPECT_EQ(r.slider->Position(), 241);
    EXPECT_EQ(r.Edits(), 3);
}

TEST_F(StripTest, ShapeButtonsAndOnOffZone) {
    // The shape button at (5, 90) sets QType 1 on release and leaves the gain alone.
    r.Press({5, 90});
    r.Release({5, 90});
    EXPECT_EQ(r.slider->QType(), 1);
    EXPECT_EQ(r.slider->Position(), 240);
    r.Click(onOff);
    EXPECT_TRUE(r.slider->EQdisabled());
    EXPECT_EQ(r.Edits(), 2);

    // While off only the on/off zone answers.
    r.Click({5, 105});
    r.Click(gainZone);
    r.Key(Qt::Key_Up);
    EXPECT_EQ(r.slider->QType(), 1);
    EXPECT_FALSE(r.slider->EntryTarget().has_value());
    EXPECT_EQ(r.Edits(), 2);
    r.Click(onOff);
    EXPECT_FALSE(r.slider->EQdisabled());
}

// Presses on the text zones and the shape buttons never start the hold timer.
TEST_F(StripTest, HoldingAZoneNeverMovesTheGain) {
    r.Press(gainZone);
    EXPECT_FALSE(r.Holding());
    r.Release(gainZone);
    r.Press({5, 70});
    EXPECT_FALSE(r.Holding());
    r.Release({5, 70});
    EXPECT_EQ(r.slider->Position(), 240);
}

TEST_F(StripTest, ClickOnAnUnselectedStripOnlyReports) {
    // An unselected strip only reports a track click. With ForceShowFocus the same click steps the
    // gain from 240 to 241.
    r.Click({28, 30}); // on the track above the thumb
    EXPECT_EQ(r.slider->Position(), 240);
    EXPECT_EQ(r.Edits(), 1);
    r.slider->SetForceShowFocus(true);
    r.Click({28, 30});
    EXPECT_EQ(r.slider->Position(), 241);
    EXPECT_EQ(r.Edits(), 2);
}

// ---- track presses, hold, drag ----

TEST_F(MScrollBarTest, QuickTrackClickMovesOneStep) {
    // On the type 0 fader a quick click below the thumb steps down one and a click above steps up
    // one. On the horizontal type 6 a click right of the thumb steps 30 to 31.
    SliderRig r(0);
    r.Click({30, 160});
    EXPECT_EQ(r.slider->Position(), 74);
    r.Click({30, 30});
    EXPECT_EQ(r.slider->Position(), 75);
    EXPECT_EQ(r.Edits(), 2);

    SliderRig h(6, 0, 60);
    h.Click({150, 14});
    EXPECT_EQ(h.slider->Position(), 31);
}

// The press starts a 50 ms timer. The first four ticks do nothing. From the fifth each tick steps
// one position and reports, so eight ticks give four steps and four reports.
TEST_F(MScrollBarTest, HoldingStepsEvery50msFromTheFifthTick) {
    SliderRig r(2, 0, 80);
    const QPoint target(12 + 122, 20); // right end: position 80
    r.Press(target);
    ASSERT_TRUE(r.Holding());
    EXPECT_EQ(*r.clock.NextDueMs() - r.clock.NowMs(), 50);
    r.HoldTicks(4);
    EXPECT_EQ(r.slider->Position(), 40);
    EXPECT_EQ(r.Edits(), 0);
    r.HoldTicks();
    EXPECT_EQ(r.slider->Position(), 41);
    r.HoldTicks(3);
    EXPECT_EQ(r.slider->Position(), 44);
    EXPECT_EQ(r.Edits(), 4);
    r.Release(target);
    EXPECT_FALSE(r.Holding());
    // The release ends the hold without the single step a quick click would add.
    EXPECT_EQ(r.slider->Position(), 44); // no extra click step after a hold
}

TEST_F(MScrollBarTest, HoldStopsAtThePointerAndFollowsIt) {
    SliderRig r(2, 0, 80);
    // The press is over the spot where position 60 is drawn.
    const int x = int(r.slider->Layout().ThumbCentre(60, 80));
    r.Press({x, 20});
    r.HoldTicks(40);
    const int reached = r.slider->Position();
    EXPECT_EQ(reached, r.slider->Layout().PositionAt({x, 20}, 80));
    // The hold stops where the pointer is, and each step it took reported once.
    EXPECT_EQ(r.Edits(), reached - 40);
    // With the pointer moved to the left end, the same hold turns round and steps down.
    r.Move({12, 20}); // left end
    r.HoldTicks(3);
    EXPECT_EQ(r.slider->Position(), reached - 3);
}

TEST_F(MScrollBarTest, DraggingFollowsThePointer) {
    SliderRig v(0);
    const QPoint grab = v.Thumb() + QPoint(0, 3);
    v.Press(grab);
    // 41 pixels × 150 steps / 123 pixels = 50 steps, from 75 up to 125. 500 pixels clamps at 150.
    // Each move reports once and the release adds nothing.
    v.Move(grab - QPoint(0, 41)); // 41 pixels up: 50 steps of 150 over 123 pixels
    EXPECT_EQ(v.slider->Position(), 125);
    v.Move(grab - QPoint(0, 500));
    EXPECT_EQ(v.slider->Position(), 150);
    v.Release(grab - QPoint(0, 500));
    EXPECT_EQ(v.slider->Position(), 150); // a drag is no click
    EXPECT_EQ(v.Edits(), 2);

    SliderRig h(6, 0, 60);
    const QPoint hgrab = h.Thumb();
    h.Press(hgrab);
    // Dragging the horizontal thumb to x = 100 gives 39. A drag far past the right end clamps at
    // 60.
    h.Move({100, hgrab.y()});
    EXPECT_EQ(h.slider->Position(), 39);
    h.Release({100, hgrab.y()}); // a level drag is no click either
    EXPECT_EQ(h.slider->Position(), 39);
    h.Press(h.Thumb());
    h.Move({500, 40});
    EXPECT_EQ(h.slider->Position(), 60);
}

// The host disables and re-enables the slider inside Edited. The drag must keep going, reaching 39
// with one report per move.
TEST_F(MScrollBarTest, DragSurvivesTheHostTogglingEnabledInsideEdited) {
    SliderRig h(6, 0, 60);
    QObject::connect(h.slider.get(), &MScrollBar::Edited, [&] {
        h.slider->setEnabled(false);
        h.slider->setEnabled(true);
    });
    h.Press(h.Thumb());
    h.Move({60, 14});
    h.Move({100, 14});
    EXPECT_EQ(h.slider->Position(), 39);
    EXPECT_EQ(h.Edits(), 2);
}

// The knob turns with vertical movement only. 20 pixels is 300 twips, which is 3 steps (40 to 43).
// A purely sideways move still reports but does not turn it.
TEST_F(MScrollBarTest, KnobTurnsInTwipsAndReportsEveryMove) {
    SliderRig k(5, 0, 80);
    k.Press({60, 80});
    k.Move({60, 60}); // 20 pixels up = 300 twips = 3 steps
    EXPECT_EQ(k.slider->Position(), 43);
    k.Move({61, 60});
    EXPECT_EQ(k.slider->Position(), 43);
    EXPECT_EQ(k.Edits(), 2);
    k.Release({61, 60});

    // A click steps by the side of the knob's middle.
    k.Click({100, 20});
    EXPECT_EQ(k.slider->Position(), 44);
    k.Click({10, 20});
    EXPECT_EQ(k.slider->Position(), 43);
}

// ---- wheel and keys ----

TEST_F(MScrollBarTest, WheelTakesExactlyOneNotchWhileHovered) {
    SliderRig r(2, 0, 80);
    r.Wheel(120); // pointer not over the control
    EXPECT_EQ(r.slider->Position(), 40);
    r.Enter();
    r.Wheel(120);
    EXPECT_EQ(r.slider->Position(), 41);
    r.Wheel(-120);
    r.Wheel(-120);
    EXPECT_EQ(r.slider->Position(), 39);
    r.Wheel(240);
    r.Wheel(-240);
    r.Wheel(120, Qt::ControlModifier);
    r.Wheel(120, Qt::NoModifier, Qt::LeftButton);
    EXPECT_EQ(r.slider->Position(), 39);
    r.Leave();
    r.Wheel(120);
    EXPECT_EQ(r.slider->Position(), 39);
    EXPECT_EQ(r.Edits(), 3);
}

// The range is 0 to 1. Arrow keys act only while hovered, and a key that would pass an end neither
// moves nor reports.
TEST_F(MScrollBarTest, ArrowKeysWhileHoveredWithinTheRange) {
    SliderRig r(2, 0, 1);
    r.slider->SetValue(1);
    r.Key(Qt::Key_Up);
    EXPECT_EQ(r.slider->Position(), 1);
    r.Enter();
    r.Key(Qt::Key_Right); // already at the top
    EXPECT_EQ(r.Edits(), 0);
    r.Key(Qt::Key_Left);
    r.Key(Qt::Key_Down);
    EXPECT_EQ(r.slider->Position(), 0);
    EXPECT_EQ(r.Edits(), 1);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier);
    QApplication::sendEvent(r.slider.get(), &other);
    // Keys the slider does not use stay unaccepted, so they pass on to the host's shortcuts.
    EXPECT_FALSE(other.isAccepted()); // the host's shortcuts get other keys
}

// MouseIn fires once per entry, not on each move. The hand cursor shows only while hovered.
TEST_F(MScrollBarTest, HoverRaisesMouseInOnceAndSetsTheCursor) {
    SliderRig r(2, 0, 80);
    QSignalSpy in(r.slider.get(), &MScrollBar::MouseIn);
    r.Enter();
    r.Move({20, 20}, Qt::NoButton);
    EXPECT_EQ(in.count(), 1);
    EXPECT_TRUE(r.slider->Hovered());
    EXPECT_EQ(r.slider->cursor().shape(), Qt::PointingHandCursor);
    r.Leave();
    EXPECT_FALSE(r.slider->Hovered());
    EXPECT_EQ(r.slider->cursor().shape(), Qt::ArrowCursor);
}

// A click in the mute zone is handled before MouseDown and does not emit it. A click elsewhere
// does.
TEST_F(MScrollBarTest, MouseDownComesAfterTheMuteZone) {
    SliderRig r(0);
    QSignalSpy down(r.slider.get(), &MScrollBar::MouseDown);
    r.Click({18, 165});
    EXPECT_EQ(down.count(), 0);
    r.Click({30, 60});
    EXPECT_EQ(down.count(), 1);
}

// ---- states that refuse input ----

TEST_F(MScrollBarTest, GreyedDisabledAndInactiveSwallowInput) {
    enum class State { Greyed, Disabled, Inactive };
    for (State st : {State::Greyed, State::Disabled, State::Inactive}) {
        SliderRig r(2, 0, 80);
        r.slider->SetAddr(1024);
        r.host.perBassMode[1024] = -1;
        if (st == State::Greyed) r.host.autoControl = true;
        if (st == State::Disabled) r.slider->setEnabled(false);
        if (st == State::Inactive) r.slider->SetTVisible(false);
        r.Enter();
        r.Key(Qt::Key_Up);
        r.Wheel(120);
        r.Click({140, 20});
        r.Press(r.Thumb());
        r.Move(r.Thumb() + QPoint(30, 0));
        EXPECT_FALSE(r.Holding());
        EXPECT_EQ(r.slider->Position(), 40) << int(st);
        EXPECT_EQ(r.Edits(), 0) << int(st);
    }
}

// Greying needs auto control and a parameter marked -1 for per-bass-mode. An unbound address (-1)
// is never greyed.
TEST_F(MScrollBarTest, GreyedNeedsAutoControlAndASplitParameter) {
    SliderRig r(2, 0, 80);
    r.slider->SetAddr(1028);
    r.host.autoControl = true;
    r.host.perBassMode[1028] = 0; // shared between the bass modes
    EXPECT_FALSE(r.slider->Greyed());
    r.host.perBassMode[1028] = -1;
    EXPECT_TRUE(r.slider->Greyed());
    r.slider->SetAddr(-1); // unbound controls are never greyed
    EXPECT_FALSE(r.slider->Greyed());
}

// Only slot 0 of the model's store counts. 1025, marked only in slot 1, is not greyed, and neither
// is 5000, which is never stored.
TEST_F(MScrollBarTest, ModelHostReadsSlotZeroAndRefusesForeignAddresses) {
    ParamModel model;
    model_setup::PokeStore(model, 0, 1024, ParamField::PerBassMode, -1);
    model_setup::PokeStore(model, 1, 1025, ParamField::PerBassMode, -1); // slot 1 does not count
    model_setup::PokeStore(model, 0, 2593, ParamField::Value, 1);
    const ModelSliderHost host(model);
    MScrollBar s(LoadSkins());
    s.SetHost(&host);
    s.SetAddr(1024);
    EXPECT_FALSE(s.Greyed());
    model.SetBassAutoControl(1);
    EXPECT_TRUE(s.Greyed());
    s.SetAddr(1025);
    EXPECT_FALSE(s.Greyed());
    s.SetAddr(5000);
    EXPECT_FALSE(s.Greyed());
    // Mute comes from slot 0's Value at the mute index. A negative index reads as off, and an
    // address never stored reads PerBassMode 0.
    EXPECT_TRUE(host.MuteOn(2593));
    EXPECT_FALSE(host.MuteOn(-7));
    EXPECT_EQ(host.PerBassMode(3000), 0);
}

} // namespace
