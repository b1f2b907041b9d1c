/*
 * Drives the console's three settings windows (power-on settings frmSet, record levels frmRec and
 * effect settings frmEffect) through the window of ConsoleWindowFixture. It checks what each
 * control is bound to, where its edits land in the parameter store, and when they are queued or
 * sent. Edits are made by setting a control's value and then emitting its Edited signal, so the
 * window's own edit handling runs. Windows closed by the console go through a deferred delete, so
 * tests flush those events before checking that the console no longer holds the window.
 */
#include "ConsoleWindowFixture.h"

#include "console/ConsoleEditor.h"
#include "console/frmEffect.h"
#include "console/frmRec.h"
#include "console/frmSet.h"
#include "controls/MBtnFlag.h"
#include "controls/MComboBox.h"
#include "controls/MScrollBar.h"
#include "curves/ParamEditor.h"
#include "edit/UndoRedo.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTest>

namespace {

class SettingsWindowsTest : public ConsoleWindowFixture {
protected:
    // A user's edit: the control takes the value and reports it.
    static void Move(MScrollBar *s, float v) {
        s->SetValue(v);
        // Edited is emitted by hand after SetValue, so the window handles the value as it would
        // after a drag.
        emit s->Edited();
    }
    static void Choose(MComboBox *c, int row) {
        c->SetValue(row);
        emit c->Edited();
    }
    void Key(QWidget *w, int key, Qt::KeyboardModifiers mods, bool down) {
        // sendEvent delivers synchronously, so each press or release is handled before the next
        // line runs. Press and release are separate calls, which lets a test hold Alt across the T
        // key.
        QKeyEvent e(down ? QEvent::KeyPress : QEvent::KeyRelease, key, mods);
        QApplication::sendEvent(w, &e);
    }
    static void Render(QWidget *w, const char *name) {
        // A picture is written only when TAV_RENDER_DIR is set, as one PNG per name; otherwise
        // nothing is grabbed.
        const QByteArray dir = qgetenv("TAV_RENDER_DIR");
        if (!dir.isEmpty()) w->grab().save(QString::fromUtf8(dir) + "/" + name + ".png");
    }
    const ParamTable &store() const { return model.ParamStore(); }
    // Slot 0 while BassMode is 0, the edit slot otherwise.
    void Put(int addr, int32_t v) { model.StoreWrite(addr, ParamField::Value, v); }
};

TEST_F(SettingsWindowsTest, ControlsAreBoundByTagAndShowTheStore) {
    // The values are stored before the window opens, so the checks below show that opening loads
    // the store into the controls: 70 on slider 0 at address 22, 1 on combo 1 at 2571, and 33 on
    // the record slider bound to 2050.
    Put(22, 70);
    Put(2571, 1);
    Put(2050, 33);
    frmSet *set = window->StartupWindow();
    // The power-on window exists only once it has been opened, and OpenStartupSettings reports
    // whether that worked.
    ASSERT_EQ(set, nullptr);
    ASSERT_TRUE(window->OpenStartupSettings());
    set = window->StartupWindow();
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->windowTitle(), QStringLiteral("系统设置"));
    EXPECT_EQ(set->size(), QSize(740, 239));
    EXPECT_TRUE(set->IsOpen());
    const int setAddrs[] = {22, 278, 812, 21, 277, 811};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(set->MyScrollBar(i)->Addr(), setAddrs[i]) << i;
    EXPECT_EQ(set->MyScrollBar(0)->Value(), 70);
    EXPECT_EQ(set->MComboBox1(1)->Value(), 1);
    // Combo 0 has address -1, so it is bound to no store field; combo 3 is disabled.
    EXPECT_EQ(set->MComboBox1(0)->Addr(), -1);
    EXPECT_FALSE(set->MComboBox1(3)->isEnabled());
    Render(set, "frmSet");

    frmRec *rec = window->OpenRecordLevels();
    EXPECT_EQ(rec->windowTitle(), QStringLiteral("录音调节"));
    EXPECT_TRUE(rec->isModal());
    // Each row pairs a record slider with its address and label id. Sliders 0, 1 and 6 sit at 2048
    // plus their index, which is why slider 2 shows the 33 stored at 2050.
    const struct {
        int slider, addr, labelId;
    } recCases[] = {{0, 2048, 105},  {1, 2049, 111},  {6, 2054, 106},
                    {7, 2304, 105},  {13, 2310, 106}, {14, 2055, 105},
                    {15, 2311, 105}, {16, 2056, 105}, {17, 2312, 105}};
    for (auto c : recCases) {
        EXPECT_EQ(rec->MyScrollBar(c.slider)->Addr(), c.addr) << c.slider;
        EXPECT_EQ(rec->MyScrollBar(c.slider)->LabelID(), c.labelId) << c.slider;
    }
    EXPECT_EQ(rec->MyScrollBar(2)->Value(), 33);
    // Row R at top 5400 twips, slider 3 at left 1560 + 3 * 1243 twips.
    EXPECT_EQ(rec->MyScrollBar(10)->pos(), QPoint((1560 + 3 * 1243) / 15, 360));
    Render(rec, "frmRec");
    rec->close();

    frmEffect *fx = window->OpenEffectSettings();
    EXPECT_EQ(fx->windowTitle(), QStringLiteral("专业设置"));
    const int fxAddrs[] = {783, 786, 789, 792, 793, 790, 785, 787, 791};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(fx->MyScrollBar(i)->Addr(), fxAddrs[i]) << i;
    // Slider 6 of the effect window is hidden and also parked at or past the window's right edge,
    // so it stays out of sight even if shown.
    EXPECT_FALSE(fx->MyScrollBar(6)->TVisible());
    EXPECT_GE(fx->MyScrollBar(6)->x(), fx->width());
    Render(fx, "frmEffect");
}

TEST_F(SettingsWindowsTest, MaximaReachTheConsoleAtOnceAndQueueOnlyOnline) {
    ASSERT_TRUE(window->OpenStartupSettings());
    frmSet *set = window->StartupWindow();
    // Offline: the store and the limits change, nothing is queued.
    Move(set->MyScrollBar(0), 60);
    // Offline, moving slider 0 to 60 writes 60 at address 22 of slot 0 and at once makes 60 the
    // maximum of the console's slider 0. No address is left pending for the speaker.
    EXPECT_EQ(store()[0][22].Value, 60);
    EXPECT_EQ(window->MyScrollBar(0)->MaxValue(), 60);
    EXPECT_EQ(window->Edits().PendingAddr(), ParamEditor::kNoAddr);
    Choose(set->MComboBox1(1), 1); // "手动"
    EXPECT_EQ(store()[0][2571].Value, 1);
    EXPECT_EQ(window->Edits().PendingAddr(), ParamEditor::kNoAddr);

    GoOnline();
    Move(set->MyScrollBar(2), 50);
    EXPECT_EQ(window->MyScrollBar(2)->MaxValue(), 50);
    Choose(set->MComboBox1(2), 3);
    // Combo 2 is bound to 2596, and row 3 is stored as the value 3.
    EXPECT_EQ(store()[0][2596].Value, 3);

    // The console's refresh reloads the open window; closing clears the flag.
    Put(21, 12);
    window->RefreshAllControls();
    // Slider 3 is bound to address 21, so the stored 12 appears after the refresh.
    EXPECT_EQ(set->MyScrollBar(3)->Value(), 12);
    set->close();
    EXPECT_FALSE(set->IsOpen());
    // The window is removed through a deferred delete, which runs only when posted events are
    // processed. Flushing it here lets the console drop its pointer before the check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->StartupWindow(), nullptr);
}

TEST_F(SettingsWindowsTest, EffectEditsFollowTheBassModeSlot) {
    GoOnline();
    // In bass mode 1, Put and the effect slider both use the edit slot. Address 792 shows 7 on
    // slider 3, and the move to 44.6 is stored, rounded to 45, in EditSlot(792).
    model.SetBassMode(1);
    Put(792, 7);
    frmEffect *fx = window->OpenEffectSettings();
    EXPECT_EQ(fx->MyScrollBar(3)->Value(), 7);
    Move(fx->MyScrollBar(3), 44.6f);
    EXPECT_EQ(store()[model.EditSlot(792)][792].Value, 45);
}

TEST_F(SettingsWindowsTest, AltTRevealsAndHidesTheReverbSliders) {
    frmEffect *fx = window->OpenEffectSettings();
    EXPECT_FALSE(fx->Revealed());
    // A plain T press and release must not reveal the sliders. Only the full sequence (Alt press,
    // T press, T release, Alt release) toggles them.
    Key(fx, Qt::Key_T, Qt::NoModifier, true);
    Key(fx, Qt::Key_T, Qt::NoModifier, false);
    EXPECT_FALSE(fx->Revealed());
    auto altT = [&] {
        Key(fx, Qt::Key_Alt, Qt::AltModifier, true);
        Key(fx, Qt::Key_T, Qt::AltModifier, true);
        Key(fx, Qt::Key_T, Qt::AltModifier, false);
        Key(fx, Qt::Key_Alt, Qt::NoModifier, false);
    };
    altT();
    EXPECT_TRUE(fx->Revealed());
    // Once revealed, slider 8 and both pictures move to fixed left positions; hidden again,
    // Picture2 returns to kHiddenLeft.
    EXPECT_EQ(fx->MyScrollBar(8)->x(), frmEffect::kRevealedLeft);
    EXPECT_EQ(fx->Picture1()->x(), frmEffect::kPicture1Left);
    EXPECT_EQ(fx->Picture2()->x(), frmEffect::kPicture2Left);
    Render(fx, "frmEffectRevealed");
    altT();
    EXPECT_FALSE(fx->Revealed());
    EXPECT_EQ(fx->Picture2()->x(), frmEffect::kHiddenLeft);
}

TEST_F(SettingsWindowsTest, RecordDelaysNeedAVariantAndTransfersCloseTheWindow) {
    // With device variant 0, the delay sliders 16 and 17 (addresses 2056 and 2312) are disabled,
    // while slider 15 stays usable.
    ASSERT_EQ(link.DeviceVariant(), 0);
    frmRec *rec = window->OpenRecordLevels();
    EXPECT_FALSE(rec->MyScrollBar(16)->isEnabled());
    EXPECT_FALSE(rec->MyScrollBar(17)->isEnabled());
    EXPECT_TRUE(rec->MyScrollBar(15)->isEnabled());
    // A global address: slot 0, whatever the bass mode.
    model.SetBassMode(1);
    // Slider 8 is bound to 2305; moving it to 20 in bass mode 1 still lands in slot 0.
    Move(rec->MyScrollBar(8), 20);
    EXPECT_EQ(store()[0][2305].Value, 20);
    window->CloseRecordLevelWindow();
    // The window is removed by the same deferred delete as the power-on window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->RecordWindow(), nullptr);
}

TEST_F(SettingsWindowsTest, OtherDensitiesScaleTheControls) {
    frmRec *rec = window->OpenRecordLevels();
    const QPoint before = rec->MyScrollBar(9)->pos();
    // 12 / 15 is 0.8, so a control at x 300 moves to x 240; each coordinate is rounded with
    // qRound.
    rec->ScaleControls(12.0 / 15.0);
    EXPECT_EQ(rec->MyScrollBar(9)->pos(),
              QPoint(qRound(before.x() * 0.8), qRound(before.y() * 0.8)));
}

} // namespace

// Online, a settings window's edit reaches the speaker: the effect window
// into the slot of the bass mode on show, the power-on window's maxima into
// slot 0 (shared by both bass modes).
TEST_F(SettingsWindowsTest, OnlineEditsReachTheSpeaker) {
    // Bass mode 1 is chosen through the console's own button. The three ticks let that change go
    // out before the requests are cleared, so Sent() lists only what the edits produce.
    Online();
    window->cmdBassMode(1)->Edited(); // dancing
    ASSERT_EQ(model.BassMode, 1);
    Tick(3);
    speakerDevice.ClearRequests();
    frmEffect *fx = window->OpenEffectSettings();
    Move(fx->MyScrollBar(3), 44.6f);
    Tick(3);
    // Only address 792 is sent, and the speaker holds 45 for it, the rounded 44.6.
    EXPECT_EQ(Sent(), std::vector<int>{792});
    EXPECT_EQ(speakerDevice.CurrentValue(1, 792), 45);
    fx->close();

    ASSERT_TRUE(window->OpenStartupSettings());
    speakerDevice.ClearRequests();
    Move(window->StartupWindow()->MyScrollBar(0), 61);
    Tick(3);
    // Likewise, the power-on maximum of 61 goes out alone, as address 22.
    EXPECT_EQ(Sent(), std::vector<int>{22});
    EXPECT_EQ(speakerDevice.CurrentValue(1, 22), 61);
}

// The power-on window's slider movements are undo gestures: movements less
// than a second apart are one step, and undoing it gives the console's
// slider its old maximum back.
TEST_F(SettingsWindowsTest, StartupSliderMovementsAreOneUndoStep) {
    ASSERT_TRUE(window->OpenStartupSettings());
    frmSet *set = window->StartupWindow();
    const int before = store()[0][22].Value;
    UndoRedo &history = window->Editor().History();
    // Undo steps are counted from the history's index at the start of the test, so steps made
    // earlier don't matter.
    const int steps = history.History().UndoIndex();
    // The three moves are 300 ms apart, stay within the move timeout and merge into one step.
    // After kMoveTimeoutMs more, the next move opens a second step.
    for (int v : {60, 58, 55}) {
        Move(set->MyScrollBar(0), float(v));
        clock.Advance(300);
    }
    EXPECT_EQ(history.History().UndoIndex(), steps + 1);
    clock.Advance(UndoRedo::kMoveTimeoutMs);
    Move(set->MyScrollBar(0), 50);
    EXPECT_EQ(history.History().UndoIndex(), steps + 2);

    // The first undo returns the store and the open window's slider to 55, the last value of the
    // first gesture. The second undo returns both to the value from before the test, and the
    // console's slider maximum follows.
    window->Editor().Undo();
    EXPECT_EQ(store()[0][22].Value, 55);
    EXPECT_EQ(set->MyScrollBar(0)->Value(), 55);
    window->Editor().Undo();
    EXPECT_EQ(store()[0][22].Value, before);
    EXPECT_EQ(set->MyScrollBar(0)->Value(), before);
    EXPECT_EQ(window->MyScrollBar(0)->MaxValue(), before);
}
