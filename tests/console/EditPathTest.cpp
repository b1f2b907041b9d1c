// The console window's edit path against the in-process speaker: frames are
// counted where the speaker receives them.

#include "ConsoleWindowFixture.h"

#include "console/ConsoleEditor.h"
#include "controls/ComboList.h"
#include "controls/MBtnFlag.h"
#include "controls/MComboBox.h"
#include "controls/MScrollBar.h"
#include "controls/SliderLayout.h"
#include "curves/ParamEditor.h"
#include "edit/TransmitPump.h"
#include "edit/UndoRedo.h"
#include "model/ParamModel.h"

#include "../edit/LosingTransport.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QListWidget>
#include <QTest>

#include <optional>

namespace {

// Index passed to MyComboBox; the reverb test first asserts that this box is bound to
// ConsoleEditor::kReverbModeAddr, so a shifted control layout fails at that assertion rather than
// as a wrong send.
constexpr int kReverbModeCombo = 5;

// Drives the window's controls through real Qt events (enter, key, mouse) and reads the results
// back from the model's slots and undo history, so each test follows the same path a user's input
// takes.
class EditPathTest : public ConsoleWindowFixture {
protected:
    frmEQ &w() { return *window; }
    ConsoleEditor &editor() { return w().Editor(); }


    // Two lookups: the bindings turn an address into a slider index, then the window returns that
    // slider; StepSlider asserts the result is not null.
    MScrollBar *SliderOf(int addr) { return w().MyScrollBar(w().Bindings().SliderAt(addr)); }
    // The page an address's controls sit on.
    int PageOf(int addr) {
        // Linear scan with inclusive bounds on both ends; an address that falls on no page gives
        // -1, and callers then leave the page on show unchanged.
        for (int p = 0; p < page_table::kPages; ++p)
            if (addr >= model.MenuStart[p] && addr <= model.MenuEnd[p]) return p;
        return -1;
    }
    // One key step on the slider of addr, as a user makes it.
    void StepSlider(int addr, Qt::Key key = Qt::Key_Up) {
        MScrollBar *s = SliderOf(addr);
        // An ASSERT inside a void helper only returns from the helper, so the calling test goes on
        // and fails at its own later checks.
        ASSERT_NE(s, nullptr) << addr;
        // Keys step the slider under the pointer, at its thumb.
        const SliderLayout &l = s->Layout();
        // The thumb's centre along the track follows from the current position and the maximum, so
        // the pointer lands on the thumb wherever the value sits.
        const int c = int(l.ThumbCentre(s->Position(), s->MaxValue()));
        // Across the track the point is the thumb's fixed offset plus half its size, for either
        // orientation.
        const QPoint at = l.IsVertical() ? QPoint(l.thumbFixed + l.thumbSize.width() / 2, c)
                                         : QPoint(c, l.thumbFixed + l.thumbSize.height() / 2);
        QEnterEvent enter(at, at, s->mapToGlobal(at));
        QApplication::sendEvent(s, &enter);
        // Press and release are both sent, so the slider receives a complete keystroke and no key
        // is left held into the next step.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(s, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(s, &release);
    }
    // Right of the middle, where a half switch turns on.
    void Click(QWidget *b) {
        // Vertically it clicks at half the height.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 3, b->height() / 2));
    }
    void Choose(MComboBox *box, int row) {
        // A press and release near the top-left corner opens the popup list; the row is then
        // picked with a single press at its centre, and the tests check only what that press
        // changes.
        QTest::mousePress(box, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_TRUE(box->IsOpen());
        QListWidget *v = box->List()->View();
        QTest::mousePress(v->viewport(), Qt::LeftButton, {},
                          v->visualItemRect(v->item(row)).center());
    }
    // Reads one field of one slot straight from the model, bypassing every control.
    int32_t Stored(int slot, int addr, ParamField f = ParamField::Value) {
        return ParamModel::GetField(model.Item(slot, addr), f);
    }
    // Tests compare this index before and after an action to tell whether the action pushed an
    // undo step.
    int UndoSteps() { return editor().History().History().UndoIndex(); }
};

} // namespace

// Which slots a slider writes, and whether it is an undo step.
TEST_F(EditPathTest, SliderWritesTheSlotsOfItsAddress) {
    const struct {
        int addr;
        bool slot0, slot1, undoStep;
    } cases[] = {
        {1028, true, true, true},   // shared: both slots
        {1024, false, true, true},  // per bass mode: the dancing slot only
        {2560, true, false, false}, // global: slot 0, never undoable
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.addr);
        // Bass mode 1 is switched on before each case, so slot 1 is the slot a per-mode address
        // writes, and it is switched back to 0 at the end of the loop.
        Click(w().cmdBassMode(1));
        ASSERT_EQ(model.BassMode, 1);
        if (PageOf(c.addr) >= 0) w().SelectPage(PageOf(c.addr));
        const int before0 = Stored(0, c.addr), before1 = Stored(1, c.addr);
        const int steps = UndoSteps();
        // Steps down from a positive stored value and up otherwise, so the single step has room to
        // change what is stored.
        StepSlider(c.addr, before1 > 0 || before0 > 0 ? Qt::Key_Down : Qt::Key_Up);
        // The slider value is rounded to the nearest integer before it is compared with the stored
        // integer.
        const int shown = int(std::lrint(SliderOf(c.addr)->Value()));
        EXPECT_EQ(Stored(0, c.addr) != before0, c.slot0);
        EXPECT_EQ(Stored(1, c.addr) != before1, c.slot1);
        // Whichever slot the case expects to change must hold exactly what the slider now shows.
        EXPECT_EQ(Stored(c.slot1 ? 1 : 0, c.addr), shown);
        EXPECT_EQ(UndoSteps() > steps, c.undoStep);
        Click(w().cmdBassMode(0));
    }
}

TEST_F(EditPathTest, OfflineEditsChangeStoreAndCurvesAndAreNeverSent) {
    w().SelectPage(0);
    const int band = w().Curves().Point(0).Addr;
    const int gain = Stored(0, band, ParamField::Gain);
    StepSlider(band);
    // The default Key_Up step raises the gain by exactly one unit, in the store and on the plot
    // point alike.
    EXPECT_EQ(Stored(0, band, ParamField::Gain), gain + 1);
    EXPECT_EQ(w().Curves().Point(0).GainOrType, gain + 1);
    // Ticks while offline, then connects and ticks again: an edit made offline is neither queued
    // nor flushed once the link comes up.
    Tick(3);
    Online();
    Tick(10);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(EditPathTest, ReverbModeTwoFillsThePresetAndSendsOnlyTheMode) {
    Online();
    w().SelectPage(3);
    MComboBox *box = w().MyComboBox(kReverbModeCombo);
    ASSERT_EQ(box->Addr(), ConsoleEditor::kReverbModeAddr);
    // Row 2 of the mode list fills address 788 with 630 in both slots and on its slider, and greys
    // MBtnFlag2.
    Choose(box, 2);
    EXPECT_EQ(Stored(0, 788), 630);
    EXPECT_EQ(Stored(1, 788), 630);
    EXPECT_EQ(SliderOf(788)->Value(), 630);
    EXPECT_FALSE(w().MBtnFlag2()->isEnabled());
    Tick(2);
    // Address 788 changed in both slots, yet the only address that reaches the speaker is 810.
    EXPECT_EQ(Sent(), std::vector<int>{810});
    Choose(box, 0);
    EXPECT_TRUE(w().MBtnFlag2()->isEnabled());
}

TEST_F(EditPathTest, ReverbCutOffOutsideTheGroupOnShowMovesNoPoint) {
    w().SelectPage(3);
    // Group 0 is put on show so that address 781 belongs to a group that is not displayed.
    w().SelectEffectEqGroup(0);
    std::vector<int32_t> freqs;
    for (int p = 0; p < w().Curves().PointCount(); ++p) freqs.push_back(w().Curves().Point(p).Freq);
    const int before = Stored(0, 781);
    StepSlider(781);
    EXPECT_NE(Stored(0, 781), before);
    for (int p = 0; p < w().Curves().PointCount(); ++p)
        EXPECT_EQ(w().Curves().Point(p).Freq, freqs[p]) << p;
}

TEST_F(EditPathTest, BassModeRefusedUnderAutoControlChangesNothing) {
    Click(w().cmdBassAutoControl2(1));
    ASSERT_EQ(model.BassAutoControl, 1);
    w().SelectPage(0);
    // Greyed controls take no input, so an edit comes from the store.
    const auto store = model.ParamStore();
    const int index = UndoSteps();
    // The undo top is recorded alongside the undo index, so neither a new step nor a discarded
    // redo tail goes unnoticed.
    const int top = editor().History().History().UndoTop();
    messages.Clear();
    Click(w().cmdBassMode(1));
    EXPECT_EQ(messages.Texts(),
              QStringList{QStringLiteral("超低音自动控制时, 唱歌模式不可以切换!")});
    EXPECT_EQ(model.BassMode, 0);
    // The button that was clicked must also fall back to 0 and not only the model.
    EXPECT_EQ(w().cmdBassMode(1)->Value(), 0);
    EXPECT_TRUE(model.ParamStore() == store);
    EXPECT_EQ(UndoSteps(), index);
    EXPECT_EQ(editor().History().History().UndoTop(), top);
}

TEST_F(EditPathTest, KeyShiftIsKeptOnlyOnline) {
    w().KeyShiftChosen(8); // "Key: +3"
    EXPECT_EQ(w().cmdTone()->Value(), 8);
    // Offline the shown key shift reverts exactly at kToneResetMs: one millisecond earlier it
    // still reads 8.
    clock.Advance(ConsoleEditor::kToneResetMs - 1);
    EXPECT_EQ(w().cmdTone()->Value(), 8);
    clock.Advance(1);
    EXPECT_EQ(w().cmdTone()->Value(), ConsoleEditor::kKeyShiftNone);

    Online();
    w().KeyShiftChosen(8);
    // Online, three reset periods pass and the choice stays; it is stored in slot 0, sent once,
    // and held by the speaker.
    clock.Advance(3 * ConsoleEditor::kToneResetMs);
    EXPECT_EQ(w().cmdTone()->Value(), 8);
    EXPECT_EQ(Stored(0, ConsoleEditor::kKeyShiftAddr), 8);
    EXPECT_EQ(Sent(), std::vector<int>{ConsoleEditor::kKeyShiftAddr});
    EXPECT_EQ(speakerDevice.CurrentValue(0, ConsoleEditor::kKeyShiftAddr), 8);
}

TEST_F(EditPathTest, ResetReturnsTheMusicPageToTheFlatDefaults) {
    Online();
    w().SelectPage(0);
    PageCurves &curves = w().Curves();
    // Precondition: at least one band point starts away from a gain of 250, so the reset has
    // something to change and send.
    bool curved = false;
    for (int p = 0; p < curves.PointCount(); ++p)
        if (curves.Point(p).PointKind == CurvePointKind::Band)
            curved |= Stored(0, curves.Point(p).Addr, ParamField::Gain) != 250;
    ASSERT_TRUE(curved);
    Click(w().cmdReset());
    // The expected sends follow point order: a band point sends its address, a filter point sends
    // its address and also the next one when it is a pair, and any other kind sends nothing.
    std::vector<int> expected;
    for (int p = 0; p < curves.PointCount(); ++p) {
        const CurvePoint &pt = curves.Point(p);
        if (pt.PointKind == CurvePointKind::Band) {
            EXPECT_EQ(Stored(0, pt.Addr, ParamField::Gain), 250) << p;
            expected.push_back(pt.Addr);
        } else if (pt.IsFilter()) {
            expected.push_back(pt.Addr);
            if (pt.IsPair) expected.push_back(pt.Addr + 1);
        }
    }
    EXPECT_EQ(Sent(), expected);
    // Even though it sends directly, the reset still leaves a step on the undo history.
    EXPECT_TRUE(editor().History().CanUndo());
}

// A reset sends its addresses directly; the first send that fails ends it:
// the points after it keep their values, and nothing more is sent.
TEST_F(EditPathTest, ResetStopsAtTheFirstFailedSend) {
    Online();
    w().SelectPage(0);
    PageCurves &curves = w().Curves();
    LosingTransport losing(speaker);
    link.SetActiveTransport(&losing);
    // Two writes get through; the third send, the one for point 2, fails.
    losing.PassWrites(2);
    std::vector<int> gains;
    for (int p = 0; p < curves.PointCount(); ++p)
        gains.push_back(Stored(0, curves.Point(p).Addr, ParamField::Gain));
    // Precondition: some point from index 3 on is not yet at 250, so a reset that wrongly carried
    // on would be seen.
    ASSERT_TRUE(std::any_of(gains.begin() + 3, gains.end(), [](int g) { return g != 250; }));

    Click(w().cmdReset());

    EXPECT_EQ(Sent(), (std::vector<int>{curves.Point(0).Addr, curves.Point(1).Addr}));
    EXPECT_EQ(messages.Texts(), QStringList{ConnectionManager::TimeoutText()});
    // Points 0 and 1 were sent and point 2's send failed, yet all three hold 250, so each point is
    // stored before its send is attempted.
    for (int p = 0; p < 3; ++p) EXPECT_EQ(Stored(0, curves.Point(p).Addr, ParamField::Gain), 250);
    for (int p = 3; p < curves.PointCount(); ++p) {
        if (curves.Point(p).PointKind == CurvePointKind::Band) {
            EXPECT_EQ(Stored(0, curves.Point(p).Addr, ParamField::Gain), gains[size_t(p)]) << p;
        }
    }
}

// What leaves in one pump tick when several edits meet in it.
TEST_F(EditPathTest, EditsMeetingInOneTickAreAllSent) {
    Online();
    w().SelectPage(4);
    const int level = 1024;
    // The mute address comes from the page bindings rather than a literal, so it follows the page
    // table.
    const int mute = w().Bindings().AddrOf(page_table::Kind::ChannelMute, 0);

    // A mute click and a slider: both, in the order first edited.
    Click(w().MyMute(0));
    StepSlider(level, Qt::Key_Down);
    Tick();
    EXPECT_EQ(Sent(), (std::vector<int>{mute, level}));

    // A slider, then a plot point: the point leaves first.
    speakerDevice.ClearRequests();
    w().SelectPage(0);
    StepSlider(2560);
    PageCurves &curves = w().Curves();
    // Stands in for a plot drag: raise the gain, note a gesture undo step for the point's address,
    // then write the point with drag recompute.
    curves.Point(1).GainOrType += 3;
    w().Edits().NoteUndo(curves.Point(1).Addr, EditUndo::Gesture);
    w().Edits().WritePoint(1, PointRecompute::Drag);
    Tick();
    // The point leaves under its ValueAddr, which need not equal its Addr.
    EXPECT_EQ(Sent(), (std::vector<int>{curves.Point(1).ValueAddr(), 2560}));

    // Two keys of the key menu: both reach the speaker, the newest value kept.
    speakerDevice.ClearRequests();
    Click(w().SingleMute(1));
    // Two choices of the key menu share one address, so it appears once in Sent(), and the speaker
    // holds the later value, 3.
    w().KeyShiftChosen(2);
    w().KeyShiftChosen(3);
    Tick();
    EXPECT_EQ(Sent(),
              (std::vector<int>{ConsoleEditor::kCommonMuteAddr + 1, ConsoleEditor::kKeyShiftAddr}));
    EXPECT_EQ(speakerDevice.CurrentValue(0, ConsoleEditor::kKeyShiftAddr), 3);
}

TEST_F(EditPathTest, ADragSendsAtMostOneFramePerTickCarryingTheLastValue) {
    Online();
    w().SelectPage(4);
    const int addr = 1024;
    const int64_t start = clock.NowMs();
    // Forty steps 3 ms apart, thirty down and then ten up, cover 120 ms of virtual time before the
    // final ticks.
    for (int n = 0; n < 40; ++n) {
        StepSlider(addr, n < 30 ? Qt::Key_Down : Qt::Key_Up);
        clock.Advance(3);
    }
    Tick(2);
    const std::vector<int> sent = Sent();
    // Elapsed virtual time in whole ticks plus one is the most frames the pump may send; for
    // example, 130 ms at a 20 ms tick gives 6 + 1 = 7.
    const int64_t ticks = (clock.NowMs() - start) / TransmitPump::kTickMs + 1;
    EXPECT_GE(int(sent.size()), 2);
    EXPECT_LE(int64_t(sent.size()), ticks);
    for (int a : sent) EXPECT_EQ(a, addr);
    // Whatever frames were merged away, the speaker ends on the value now in the store.
    EXPECT_EQ(speakerDevice.CurrentValue(model.BassMode, addr), Stored(0, addr));
    EXPECT_FALSE(editor().Pump().Waiting());
    EXPECT_FALSE(editor().Pump().TimerActive()); // asleep while nothing waits
}

TEST_F(EditPathTest, SwitchesSelectorsAndMutesEditTheirAddresses) {
    Online();
    const struct {
        int page;
        // The controls are fetched lazily, only after SelectPage has put their page on show.
        std::function<QWidget *()> control;
        int addr, value;
        bool undoable;
    } cases[] = {
        {0, [&] { return w().OptionInput(2); }, ConsoleEditor::kInputSelectAddr, 2, true},
        {1, [&] { return w().OptionFBX(3); }, ConsoleEditor::kFbxAddr, 3, false},
        {2, [&] { return w().OptionFBX2(1); }, ConsoleEditor::kFbx2Addr, 1, false},
        {7, [&] { return w().MyBTN(0); }, w().MyBTN(0)->Addr(), 1 - Stored(0, w().MyBTN(0)->Addr()),
         true},
        {0, [&] { return w().cmdByPass(); }, ParamModel::BypassAddr(0, 0), 1, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.addr);
        w().SelectPage(c.page);
        speakerDevice.ClearRequests();
        const int steps = UndoSteps();
        Click(c.control());
        Tick();
        EXPECT_EQ(Stored(0, c.addr), c.value);
        EXPECT_EQ(Sent(), std::vector<int>{c.addr});
        EXPECT_EQ(UndoSteps() > steps, c.undoable);
    }
    // After the loop the clicked input option reads 1 and option 0 reads 0.
    EXPECT_EQ(w().OptionInput(2)->Value(), 1);
    EXPECT_EQ(w().OptionInput(0)->Value(), 0);
}

TEST_F(EditPathTest, UndoButtonsAndKeysActAlike) {
    // Key shortcuts reach the window only once it is active, so the test waits for activation
    // first.
    w().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w()));
    w().SelectPage(4);
    EXPECT_FALSE(w().cmdUndo()->isEnabled());
    const int before = Stored(0, 1024);
    StepSlider(1024, Qt::Key_Down);
    EXPECT_TRUE(w().cmdUndo()->isEnabled());
    QTest::keyClick(&w(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Stored(0, 1024), before);
    EXPECT_TRUE(w().cmdRedo()->isEnabled());
    // Ctrl+Shift+Z redoes, and so do Ctrl+Y and the redo button; Ctrl+Z and the undo button both
    // undo.
    QTest::keyClick(&w(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Stored(0, 1024), before - 1);
    Click(w().cmdUndo());
    EXPECT_EQ(Stored(0, 1024), before);
    QTest::keyClick(&w(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Stored(0, 1024), before - 1);
}

TEST_F(EditPathTest, AutoControlSwitchesGreyAndClearHistory) {
    w().SelectPage(4);
    StepSlider(1024, Qt::Key_Down);
    ASSERT_TRUE(editor().History().CanUndo());
    // One click turns auto control on in the model and in the store, mirrors it on the second
    // switch, clears the history and greys the slider.
    Click(w().cmdBassAutoControl());
    EXPECT_EQ(model.BassAutoControl, 1);
    EXPECT_EQ(Stored(0, ConsoleEditor::kBassAutoAddr), 1);
    EXPECT_EQ(w().cmdBassAutoControl2(1)->Value(), 1);
    EXPECT_EQ(w().cmdBassMode(0)->Value(), 0);
    EXPECT_FALSE(editor().History().CanUndo());
    EXPECT_TRUE(SliderOf(1024)->Greyed());
    Click(w().cmdBassAutoControl2(0));
    EXPECT_EQ(model.BassAutoControl, 0);
    EXPECT_EQ(w().cmdBassAutoControl()->Value(), 0);
    // Turning auto control off shows bass mode 0 again as selected.
    EXPECT_EQ(w().cmdBassMode(0)->Value(), 1);
}

// The override cursor the window set, or none.
static std::optional<Qt::CursorShape> AppCursor() {
    // Qt returns null when no override cursor is set, which maps to nullopt here.
    if (const QCursor *c = QGuiApplication::overrideCursor()) return c->shape();
    return std::nullopt;
}

TEST_F(EditPathTest, TopLeftCornerShowsTheDiagonalPointerAndStartsAResize) {
    const QPoint corner(2, 2);
    QTest::mouseMove(&w(), corner);
    EXPECT_EQ(AppCursor(), Qt::SizeFDiagCursor);
    QTest::mousePress(&w(), Qt::LeftButton, {}, corner);
    EXPECT_TRUE(w().UserResizing());
    QTest::mouseRelease(&w(), Qt::LeftButton, {}, corner);
    EXPECT_FALSE(w().UserResizing());
}

// tmrMoveWindow follows the pointer every 150 ms, wherever it is over the
// window (also over its controls), in the order of the nine edge states,
// and sets the shape for the whole application.
TEST_F(EditPathTest, MoveWindowTimerTracksTheEdgesApplicationWide) {
    // The window's frame in global coordinates, since the timer reads the global pointer position.
    const QRect r(w().mapToGlobal(QPoint(0, 0)), w().size());
    const struct {
        QPoint at;
        EdgeState state;
        std::optional<Qt::CursorShape> shape;
    } cases[] = {
        {r.topLeft() + QPoint(4, 4), EdgeState::LeftUp, Qt::SizeFDiagCursor},
        {r.bottomRight() - QPoint(4, 4), EdgeState::RightDown, Qt::SizeFDiagCursor},
        {r.topRight() + QPoint(-4, 4), EdgeState::RightUp, Qt::SizeBDiagCursor},
        {r.bottomLeft() + QPoint(4, -4), EdgeState::LeftDown, Qt::SizeBDiagCursor},
        {QPoint(r.left(), r.center().y()), EdgeState::Left, Qt::SizeHorCursor},
        {QPoint(r.right(), r.center().y()), EdgeState::Right, Qt::SizeHorCursor},
        {QPoint(r.center().x(), r.top()), EdgeState::Up, Qt::SizeVerCursor},
        {QPoint(r.center().x(), r.bottom()), EdgeState::Down, Qt::SizeVerCursor},
        {r.center(), EdgeState::Move, std::nullopt},
        {QPoint(r.left() + 5, r.center().y()), EdgeState::Move, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(EdgeStateName(c.state).toStdString());
        QCursor::setPos(c.at);
        // If the platform refuses to place the pointer, the case stops here instead of reading a
        // stale position.
        ASSERT_EQ(QCursor::pos(), c.at);
        // One timer period of virtual time lets the edge timer fire once.
        clock.Advance(frmEQ::kMoveWindowMs);
        EXPECT_EQ(w().CurrentEdgeState(), c.state);
        EXPECT_EQ(AppCursor(), c.shape);
    }
    // The window's end takes its pointer shape with it.
    QCursor::setPos(r.topLeft());
    clock.Advance(frmEQ::kMoveWindowMs);
    ASSERT_TRUE(AppCursor());
    // Destroying the window must clear the override cursor it had set.
    window.reset();
    EXPECT_FALSE(AppCursor());
}
