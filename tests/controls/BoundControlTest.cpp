/*
 * Checks that MScrollBar, MBtnFlag and MComboBox behave alike as BoundControls. Each starts with
 * address -1, takes the address given by SetAddr and emits Edited once per user action. None emits
 * while disabled, whether it was disabled directly or through its window. The table in Kinds
 * supplies each kind's constructor and one changing action. Later tests log the slider's gesture
 * signals as a string of brackets and edits, checking that every edit falls inside one gesture and
 * that a gesture is closed when the slider hides or a release is lost.
 */
#include "SliderTestSupport.h"

#include "controls/BoundControl.h"
#include "controls/ComboList.h"
#include "controls/MBtnFlag.h"
#include "controls/MComboBox.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// One row per control kind: how to build it and one user action that
// changes it.
struct Kind {
    const char *name;
    // Returns the control parented to host; only the slider kind sets the rig out-parameter, the
    // others leave it null.
    std::function<BoundControl *(QWidget *host, SliderRig *&rig)> make;
    std::function<void(BoundControl *, SliderRig *)> act;
};

std::vector<Kind> Kinds() {
    return {
        {"MScrollBar",
         [](QWidget *host, SliderRig *&rig) {
             rig = new SliderRig(6, 0, 60);
             rig->slider->setParent(host); // the rig, destroyed first, still owns it
             rig->slider->show();
             rig->Enter();
             return static_cast<BoundControl *>(rig->slider.get());
         },
         [](BoundControl *, SliderRig *rig) { rig->Key(Qt::Key_Up); }},
        {"MBtnFlag",
         [](QWidget *host, SliderRig *&) {
             auto *b = new MBtnFlag(LoadSkins(), host);
             // Toggle mode makes every click change the value, so each action emits an edit.
             b->SetActionType(MBtnFlag::Toggle);
             return static_cast<BoundControl *>(b);
         },
         [](BoundControl *c, SliderRig *) {
             QTest::mousePress(c, Qt::LeftButton, {}, QPoint(2, 2));
             QTest::mouseRelease(c, Qt::LeftButton, {}, QPoint(2, 2));
         }},
        {"MComboBox",
         [](QWidget *host, SliderRig *&) {
             auto *box = new MComboBox(LoadSkins(), host);
             box->SetShowType(1);
             return static_cast<BoundControl *>(box);
         },
         [](BoundControl *c, SliderRig *) {
             auto *box = static_cast<MComboBox *>(c);
             QTest::mousePress(box, Qt::LeftButton, {}, QPoint(10, 10));
             QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(10, 10));
             // If the click did not open the list, nothing is picked and the edit-count check
             // fails.
             if (!box->IsOpen()) return;
             QListWidget *view = box->List()->View();
             QTest::mousePress(view->viewport(), Qt::LeftButton, {},
                               view->visualItemRect(view->item(1)).center());
         }},
    };
}

TEST(BoundControl, TheThreeControlsBindAndReportAlike) {
    for (const Kind &k : Kinds()) {
        QWidget window;
        window.resize(400, 300);
        SliderRig *rig = nullptr;
        BoundControl *c = k.make(&window, rig);
        // Declared after window, so the rig is deleted before the window at the end of each pass.
        std::unique_ptr<SliderRig> owned(rig);
        c->BkGround_Init();
        window.show();

        EXPECT_EQ(c->Addr(), -1) << k.name;
        c->SetAddr(1028);
        EXPECT_EQ(c->Addr(), 1028) << k.name;

        QSignalSpy edited(c, &BoundControl::Edited);
        k.act(c, rig);
        EXPECT_EQ(edited.count(), 1) << k.name;

        // Qt's own enabled state, also when it comes from the window.
        c->setEnabled(false);
        // An action while the control itself is disabled must not emit an edit.
        k.act(c, rig);
        c->setEnabled(true);
        window.setEnabled(false);
        // Qt reports a child as disabled when its window is disabled; the action after this must
        // not emit either.
        EXPECT_FALSE(c->isEnabled()) << k.name;
        k.act(c, rig);
        window.setEnabled(true);
        EXPECT_EQ(edited.count(), 1) << k.name;
        k.act(c, rig);
        // Once re-enabled, actions emit edits again: two in total.
        EXPECT_EQ(edited.count(), 2) << k.name;
    }
}

// The order of gesture and edit signals, as one string: "(" start, "e" edit,
// ")" end.
struct GestureLog {
    explicit GestureLog(MScrollBar &s) {
        QObject::connect(&s, &MScrollBar::GestureStarted, [this] { text += '('; });
        QObject::connect(&s, &MScrollBar::Edited, [this] { text += 'e'; });
        QObject::connect(&s, &MScrollBar::GestureEnded, [this] { text += ')'; });
    }
    std::string text;
};

TEST(BoundControl, SliderEditsComeInsideGestures) {
    SliderRig h(6, 0, 60);
    GestureLog log(*h.slider);
    h.Press(h.Thumb()); // a drag: one gesture however many steps
    h.Move({60, 14});
    h.Move({100, 14});
    h.Release({100, 14});
    // Two drag steps produce two edits inside a single start and end pair.
    EXPECT_EQ(log.text, "(ee)");

    log.text.clear();
    h.Enter();
    h.Key(Qt::Key_Up); // keys and wheel notches stand alone
    h.Wheel(120);
    EXPECT_EQ(log.text, "(e)(e)");

    log.text.clear();
    h.Press({5, 14}); // press-and-hold on the track: one gesture
    h.HoldTicks(7);
    h.Release({5, 14});
    // Only the shape is checked: one gesture, with at least two edits from the hold's repeats, not
    // an exact count.
    EXPECT_EQ(log.text.front(), '(');
    EXPECT_EQ(log.text.back(), ')');
    EXPECT_EQ(std::count(log.text.begin(), log.text.end(), '('), 1);
    EXPECT_GE(std::count(log.text.begin(), log.text.end(), 'e'), 2);
}

TEST(BoundControl, SliderGestureEndsWhenTheSliderGoesAway) {
    SliderRig h(6, 0, 60);
    GestureLog log(*h.slider);
    h.Press(h.Thumb());
    h.Move({60, 14});
    h.slider->hide();
    // Hiding mid-drag ends the open gesture, so the log closes with a bracket.
    EXPECT_EQ(log.text, "(e)");
    EXPECT_FALSE(h.slider->InGesture());

    // A release lost while disabled: the next press closes the old gesture.
    h.slider->show();
    log.text.clear();
    h.Press(h.Thumb());
    h.slider->setEnabled(false);
    h.Release(h.Thumb());
    h.slider->setEnabled(true);
    // The release sent while disabled was lost, so the gesture is still open; the next press
    // closes it before opening a new one, giving the log ()(.
    EXPECT_TRUE(h.slider->InGesture());
    h.Press(h.Thumb());
    EXPECT_EQ(log.text, "()(");
}

} // namespace
