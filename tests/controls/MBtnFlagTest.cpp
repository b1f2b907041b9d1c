/*
 * Tests for MBtnFlag, a skinned flag button. The fixture puts one button in a shown host, runs
 * BkGround_Init and spies on Edited. Each test then sets an image-id list and an action type,
 * drives presses, wheel turns and enter/leave through Qt events, and checks Value, ShownImage,
 * signal counts or the grabbed pixels against the skin images. Two parameterised suites cover
 * which side of a half switch was pressed and which wheel deltas count as a roll.
 */
#include "SkinTestSupport.h"

#include "controls/MBtnFlag.h"
#include "controls/SkinIds.h"
#include "controls/SkinSet.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

using skintest::Drawn;
using skintest::Rendered;
using skintest::SkinAt;

namespace {

class FlagButton : public ::testing::Test {
protected:
    // Members are initialised in declaration order. The button is parented to host, and the spy
    // watches the button, so host, button and clicks must stay declared in that order.
    FlagButton() : button(LoadSkins(), &host), clicks(&button, &MBtnFlag::Edited) {
        host.resize(300, 200);
        button.move(10, 10);
        // Without this call the button draws nothing, as NothingIsDrawnBeforeBkGroundInit shows.
        button.BkGround_Init();
        host.show();
    }
    // The id list is set before the action type. The default ids match the button's own default
    // list.
    void Configure(int actionType, const QString &ids = QStringLiteral("142,143")) {
        // Changing the list also resizes the button to its first image (see
        // TakesTheSizeOfItsFirstImage).
        button.SetPNGIndexStr(ids);
        button.SetActionType(actionType);
    }
    // The default point is just inside the button's top-left corner, away from the middle column
    // that half switches use to pick a side.
    void Press(QPoint at = {2, 2}) { QTest::mousePress(&button, Qt::LeftButton, {}, at); }
    void Release(QPoint at = {2, 2}) { QTest::mouseRelease(&button, Qt::LeftButton, {}, at); }

    QWidget host;
    MBtnFlag button;
    QSignalSpy clicks;
};

TEST_F(FlagButton, DefaultsAreAHalfSwitchOnTheGenericSwitchImages) {
    EXPECT_EQ(button.ActionType(), MBtnFlag::HalfSwitch);
    EXPECT_EQ(button.PNGIndexStr(), QStringLiteral("142,143"));
    EXPECT_EQ(button.Value(), 0);
    EXPECT_EQ(button.Addr(), -1);
    EXPECT_EQ(button.SpecialFeature(), QStringLiteral("0"));
    EXPECT_EQ(button.size(), LoadSkins().Size(skin::SwitchOff));
}

// A toggle changes its value and reports Edited on the press. The release adds nothing.
TEST_F(FlagButton, ToggleFlipsOnPressAndClicksOnce) {
    Configure(MBtnFlag::Toggle);
    button.SetValue(1);
    Press();
    EXPECT_EQ(button.Value(), 0);
    EXPECT_EQ(button.ShownImage(), skin::SwitchOff);
    EXPECT_EQ(clicks.count(), 1);
    Release();
    EXPECT_EQ(button.Value(), 0);
    EXPECT_EQ(clicks.count(), 1);
}

// Toggle and HalfSwitch clamp any assigned value to 0 or 1. Push keeps 5 as given.
TEST_F(FlagButton, TwoStateTypesLimitAssignedValues) {
    for (int type : {MBtnFlag::Toggle, MBtnFlag::HalfSwitch}) {
        Configure(type);
        button.SetValue(5);
        EXPECT_EQ(button.Value(), 1) << "type " << type;
        button.SetValue(-3);
        EXPECT_EQ(button.Value(), 0) << "type " << type;
    }
    Configure(MBtnFlag::Push);
    button.SetValue(5);
    EXPECT_EQ(button.Value(), 5);
    // With two ids, value 5 has no image. ShownImage gives 0 for it.
    EXPECT_EQ(button.ShownImage(), 0); // beyond the list: only the background
}

// Push is 1 only while held, shows the second id (128) and reports Edited only on release.
TEST_F(FlagButton, PushIsOneOnlyWhileHeldAndClicksOnRelease) {
    Configure(MBtnFlag::Push, QStringLiteral("127,128"));
    Press();
    EXPECT_EQ(button.Value(), 1);
    EXPECT_EQ(button.ShownImage(), skin::ResetDown);
    EXPECT_EQ(clicks.count(), 0);
    Release();
    EXPECT_EQ(button.Value(), 0);
    EXPECT_EQ(clicks.count(), 1);
}

// ClickOnly reports the click but never writes the value. Value 5, set by the host, picks the
// sixth id in the list.
TEST_F(FlagButton, ClickOnlyLeavesTheValueToTheHost) {
    Configure(MBtnFlag::ClickOnly, QStringLiteral("239,240,241,242,243,244,245,246,247,248,249"));
    button.SetValue(5);
    Press();
    Release();
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(button.Value(), 5);
    EXPECT_EQ(button.ShownImage(), skin::KeyShiftZero);
}

// One press case for a half switch: the action type, the horizontal offset of the press, the value
// expected afterwards and the image expected afterwards.
struct HalfCase {
    int type;
    int x; // offset from the middle column
    int value;
    int shown; // stored value = image index
};

class HalfSwitch : public FlagButton, public ::testing::WithParamInterface<HalfCase> {};

TEST_P(HalfSwitch, PressSideDecides) {
    const HalfCase c = GetParam();
    Configure(c.type);
    // For InvertedHalf the button starts at the opposite value, so the press must change it. For
    // HalfSwitch it already holds the expected value, so the spy also shows that Edited fires when
    // the value stays the same.
    button.SetValue(c.type == MBtnFlag::InvertedHalf ? 1 - c.value : c.value);
    // The press lands c.x pixels from width()/2, at height 5.
    Press(QPoint(button.width() / 2 + c.x, 5));
    EXPECT_EQ(button.Value(), c.value);
    EXPECT_EQ(button.ShownImage(), c.shown ? skin::SwitchOn : skin::SwitchOff);
    EXPECT_EQ(clicks.count(), 1);
}

// Offsets 0 and -1 show that the middle column already counts as the right-hand side. The inverted
// rows store the opposite of what they show: right gives value 0 but the On image.
INSTANTIATE_TEST_SUITE_P(Sides, HalfSwitch,
                         ::testing::Values(HalfCase{MBtnFlag::HalfSwitch, 0, 1, 1},
                                           HalfCase{MBtnFlag::HalfSwitch, -1, 0, 0},
                                           HalfCase{MBtnFlag::HalfSwitch, 10, 1, 1},
                                           HalfCase{MBtnFlag::InvertedHalf, 5, 0, 1},
                                           HalfCase{MBtnFlag::InvertedHalf, -5, 1, 0}));

// InvertedHalf stores the value as given, clamped to 1 (7 becomes 1), and shows the opposite
// image.
TEST_F(FlagButton, InvertedHalfSwitchWritesTheInverse) {
    Configure(MBtnFlag::InvertedHalf);
    button.SetValue(1);
    EXPECT_EQ(button.Value(), 1);
    EXPECT_EQ(button.ShownImage(), skin::SwitchOff);
    button.SetValue(7);
    EXPECT_EQ(button.Value(), 1);
}

// Action type 9 matches no known type. The press still raises MouseDown, but Edited never fires
// and the value is untouched.
TEST_F(FlagButton, UnknownActionTypesOnlyReportThePress) {
    Configure(9);
    QSignalSpy downs(&button, &MBtnFlag::MouseDown);
    button.SetValue(1);
    Press();
    Release();
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(button.Value(), 1);
}

// The handler reads Value() while MouseDown is being emitted. Seeing 0 proves the signal comes
// before the toggle. A right-button press toggles as well.
TEST_F(FlagButton, MouseDownComesBeforeTheValueChanges) {
    Configure(MBtnFlag::Toggle);
    int seen = -1;
    QObject::connect(&button, &MBtnFlag::MouseDown, &host, [&](Qt::MouseButton b) {
        seen = button.Value();
        EXPECT_EQ(b, Qt::RightButton); // any button presses
    });
    QTest::mousePress(&button, Qt::RightButton, {}, QPoint(7, 4));
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(button.Value(), 1);
}

// The press arrives while the button is disabled. Re-enabling before the release must not turn
// that release into a click.
TEST_F(FlagButton, DisabledButtonsIgnorePressesAndTheirReleases) {
    Configure(MBtnFlag::Push, QStringLiteral("127,128"));
    QSignalSpy downs(&button, &MBtnFlag::MouseDown);
    button.setEnabled(false);
    Press();
    EXPECT_EQ(button.Value(), 0);
    button.setEnabled(true);
    Release(); // the press was not accepted, so neither is its release
    EXPECT_EQ(downs.count(), 0);
    EXPECT_EQ(clicks.count(), 0);
}

// Toggle emits Edited on the press, and this handler deletes the button inside that signal. The
// test passes if nothing touches the button after Edited returns.
TEST_F(FlagButton, ClickHandlerMayDeleteTheButton) {
    auto *doomed = new MBtnFlag(LoadSkins(), &host);
    doomed->SetActionType(MBtnFlag::Toggle);
    doomed->BkGround_Init();
    QObject::connect(doomed, &MBtnFlag::Edited, &host, [doomed] { delete doomed; });
    QTest::mousePress(doomed, Qt::LeftButton, {}, QPoint(2, 2));
    SUCCEED();
}

// One wheel case: the vertical angle delta, the held modifiers, the held mouse buttons and the
// expected WheelRoll argument.
struct WheelCase {
    int delta;
    Qt::KeyboardModifiers keys;
    Qt::MouseButtons buttons;
    int expected; // 1: bDir true, 0: false, -1: no event
};

class FlagWheel : public FlagButton, public ::testing::WithParamInterface<WheelCase> {};

// Only a single notch of ±120 with no key and no button held emits WheelRoll. Its argument is true
// for a positive delta.
TEST_P(FlagWheel, OnlySingleNotchesWithNothingHeldRoll) {
    const WheelCase c = GetParam();
    QSignalSpy rolls(&button, &MBtnFlag::WheelRoll);
    const QPointF at(5, 5);
    // The pixel delta is empty, so only the angle delta carries the turn.
    QWheelEvent wheel(at, button.mapToGlobal(at), QPoint(), QPoint(0, c.delta), c.buttons, c.keys,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&button, &wheel);
    if (c.expected < 0) {
        EXPECT_EQ(rolls.count(), 0);
    } else {
        ASSERT_EQ(rolls.count(), 1);
        EXPECT_EQ(rolls.at(0).at(0).toBool(), c.expected == 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Deltas, FlagWheel,
                         ::testing::Values(WheelCase{120, Qt::NoModifier, Qt::NoButton, 1},
                                           WheelCase{-120, Qt::NoModifier, Qt::NoButton, 0},
                                           WheelCase{240, Qt::NoModifier, Qt::NoButton, -1},
                                           WheelCase{-240, Qt::NoModifier, Qt::NoButton, -1},
                                           WheelCase{60, Qt::NoModifier, Qt::NoButton, -1},
                                           WheelCase{120, Qt::ControlModifier, Qt::NoButton, -1},
                                           WheelCase{-120, Qt::ShiftModifier, Qt::NoButton, -1},
                                           WheelCase{120, Qt::NoModifier, Qt::LeftButton, -1}));

// Entering sets Hovered and emits MouseIn. Leaving clears it and emits MouseLeave, once each.
TEST_F(FlagButton, EnterAndLeaveRaiseMouseInAndMouseLeave) {
    QSignalSpy ins(&button, &MBtnFlag::MouseIn), leaves(&button, &MBtnFlag::MouseLeave);
    const QPointF at(3, 3);
    QEnterEvent enter(at, at, button.mapToGlobal(at));
    QApplication::sendEvent(&button, &enter);
    EXPECT_TRUE(button.Hovered());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&button, &leave);
    EXPECT_FALSE(button.Hovered());
    EXPECT_EQ(ins.count(), 1);
    EXPECT_EQ(leaves.count(), 1);
}

// The button resizes to the first id in the list. Spaces after commas are accepted, as ImageIds
// shows.
TEST_F(FlagButton, TakesTheSizeOfItsFirstImage) {
    button.SetPNGIndexStr(QStringLiteral("158, 159"));
    EXPECT_EQ(button.size(), QSize(96, 28));
    EXPECT_EQ(button.ImageIds(), (QVector<int>{158, 159}));
    button.SetPNGIndexStr(QStringLiteral("312"));
    EXPECT_EQ(button.size(), QSize(66, 20));
}

// An empty string, non-numbers, an id missing from the skins and bare commas all leave only the
// background. The Drawn helper finds nothing for any of them.
TEST_F(FlagButton, BadImageListsDrawOnlyTheBackground) {
    for (const char *ids : {"", "abc,def", "999", ",,"}) {
        button.SetPNGIndexStr(QString::fromLatin1(ids));
        button.SetValue(0);
        EXPECT_TRUE(Drawn(Rendered(button)).isEmpty()) << ids;
    }
}

// Value 1 draws the second id (159) at the button's full 96 x 28 size.
TEST_F(FlagButton, DrawsTheImageOfItsValue) {
    Configure(MBtnFlag::Toggle, QStringLiteral("158,159"));
    button.SetValue(1);
    EXPECT_EQ(Rendered(button), SkinAt(159, 96, 28));
}

// A value set before BkGround_Init draws nothing. The same value appears as soon as the call is
// made.
TEST_F(FlagButton, NothingIsDrawnBeforeBkGroundInit) {
    MBtnFlag fresh(LoadSkins(), &host);
    fresh.SetValue(1);
    EXPECT_TRUE(Drawn(Rendered(fresh)).isEmpty());
    fresh.BkGround_Init();
    EXPECT_EQ(Rendered(fresh), SkinAt(skin::SwitchOn, 44, 20));
}

// With the DisabledRefresh feature, enabling or disabling repaints at once with the matching
// image.
TEST_F(FlagButton, DisabledRefreshShowsTheGreyedEffectButtonAtOnce) {
    Configure(MBtnFlag::ClickOnly, QStringLiteral("312"));
    button.SetSpecialFeature(QStringLiteral("DisabledRefresh"));
    button.setEnabled(false);
    EXPECT_EQ(Rendered(button), SkinAt(skin::EffectSettingsDisabled, 66, 20));
    button.setEnabled(true);
    EXPECT_EQ(Rendered(button), SkinAt(skin::EffectSettings, 66, 20));
}

// Without that feature, disabling changes nothing on screen until a later SetValue triggers a
// redraw.
TEST_F(FlagButton, OtherButtonsKeepTheirLookUntilTheNextRedraw) {
    Configure(MBtnFlag::ClickOnly, QStringLiteral("312"));
    button.setEnabled(false);
    EXPECT_EQ(Rendered(button), SkinAt(skin::EffectSettings, 66, 20));
    button.SetValue(0);
    EXPECT_EQ(Rendered(button), SkinAt(skin::EffectSettingsDisabled, 66, 20));
}

} // namespace
