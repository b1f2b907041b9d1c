/*
 * Tests the main console window frmEQ as ConsoleWindowFixture builds it. It covers the address
 * each slider, combo and switch is bound to, which controls each page shows, the keyboard
 * shortcuts, the hooks the link calls, the layout at several sizes, and how curve points reach
 * their sliders. Bindings come from page_table, so several tests walk Bindings().All() instead of
 * listing controls. A control counts as seen only when it is visible and overlaps its parent,
 * because controls of other pages can be parked outside it. WindowEdgesTest checks the function
 * that maps a point of the frame to one of nine resize states.
 */
#include "ConsoleWindowFixture.h"
#include "LayoutCheck.h"
#include "ModelSetup.h"

#include "console/ConsoleEditor.h"
#include "console/PagePanel.h"
#include "controls/C_ProgressBar.h"
#include "controls/MBtnFlag.h"
#include "controls/MComboBox.h"
#include "controls/MScrollBar.h"
#include "controls/SliderValueMap.h"
#include "controls/StripGeometry.h"
#include "edit/TransmitPump.h"
#include "plot/CurvePlot.h"

#include <QDir>
#include <QTest>

#include <set>

namespace {

using page_table::Kind;

class frmEQTest : public ConsoleWindowFixture {
protected:
    frmEQ &w() { return *window; }

    // Whether a control can be seen: shown, and inside its parent's rectangle.
    static bool InSight(const QWidget *c) {
        // A control that is visible but parked outside its parent fails the intersection test.
        return c->isVisible() && c->parentWidget()->rect().intersects(c->geometry());
    }
};

TEST_F(frmEQTest, SlidersCarryTheAddressesOfTheirTags) {
    const struct {
        int slider, addr;
    } cases[] = {{0, 2560},   {1, 2561},  {2, 2562},  {3, 0},     {17, 14},   {18, 257},
                 {33, 256},   {34, 512},  {35, 513},  {50, 1032}, {72, 1288}, {91, 1543},
                 {108, 1803}, {135, 781}, {138, 788}, {139, 784}, {140, 782}, {157, 776},
                 {162, 794},  {167, 799}, {171, 803}};
    // Slider 3 carries address 0 and slider 17 carries address 14, so a slider's index doesn't
    // give its address.
    for (auto c : cases) EXPECT_EQ(w().MyScrollBar(c.slider)->Addr(), c.addr) << c.slider;
    EXPECT_EQ(w().MyComboBox(5)->Addr(), 810);
    EXPECT_EQ(w().MyComboBox(5)->SpecialFeature(), "RevSelect");
    EXPECT_EQ(w().OptionInput(2)->Addr(), 23);
    EXPECT_EQ(w().OptionFBX(0)->Addr(), 2572);
    EXPECT_EQ(w().OptionFBX2(3)->Addr(), 2573);
    // Mute 0's Addr is -1, yet address 2576 is still bound as a channel mute.
    EXPECT_EQ(w().MyMute(0)->Addr(), -1); // uses the address in its own tag
    EXPECT_EQ(w().Bindings().At(2576).at(0).kind, Kind::ChannelMute);
}

TEST_F(frmEQTest, EveryButtonTaggedButtonHasNoAddress) {
    int buttons = 0;
    // Flag buttons whose Tag property is "Button" must carry no address, and at least 24 of them
    // must exist.
    for (MBtnFlag *b : w().findChildren<MBtnFlag *>())
        if (b->property("Tag").toString() == "Button") {
            ++buttons;
            EXPECT_EQ(b->Addr(), -1) << b->objectName().toStdString();
        }
    EXPECT_GE(buttons, 8 + 16);
}

TEST_F(frmEQTest, EveryArrayIsCompleteNamedAndBoundOnce) {
    std::set<QString> names;
    std::multiset<int> sliderAddrs;
    for (int i = 0; i < page_table::kSliderCount; ++i) {
        const MScrollBar *s = w().MyScrollBar(i);
        ASSERT_NE(s, nullptr) << i;
        EXPECT_EQ(s->objectName(), QStringLiteral("MyScrollBar_%1").arg(i));
        EXPECT_FALSE(s->accessibleName().isEmpty()) << i;
        EXPECT_GE(s->Addr(), 0) << i;
        sliderAddrs.insert(s->Addr());
    }
    // Only the effects page's echo right pre-delay has two sliders.
    for (int a : sliderAddrs) EXPECT_EQ(sliderAddrs.count(a), a == 772 ? 2u : 1u) << a;
    for (int i = 0; i < page_table::kComboCount; ++i) EXPECT_GE(w().MyComboBox(i)->Addr(), 0) << i;
    for (int i = 0; i < page_table::kSwitchCount; ++i) EXPECT_GE(w().MyBTN(i)->Addr(), 0) << i;
    for (QWidget *c : w().findChildren<QWidget *>()) {
        if (!qobject_cast<MBtnFlag *>(c) && !qobject_cast<MScrollBar *>(c) &&
            !qobject_cast<MComboBox *>(c))
            continue;
        // Names of slider, combo and flag-button children must be unique, and each of these
        // controls needs an accessible name.
        EXPECT_TRUE(names.insert(c->objectName()).second) << c->objectName().toStdString();
        EXPECT_FALSE(c->accessibleName().isEmpty()) << c->objectName().toStdString();
    }
    // The sliders of each page, by the address-range rule.
    const int perPage[page_table::kPages] = {21, 21, 21, 43, 24, 21, 20, 16};
    for (int p = 0; p < page_table::kPages; ++p) {
        int n = 0;
        // Counts slider bindings by page; bindings on a negative page match no p and are not
        // counted.
        for (const auto &c : w().Bindings().All()) n += c.kind == Kind::Slider && c.page == p;
        EXPECT_EQ(n, perPage[p]) << "page " << p;
    }
    // MyBTN 3 ... 7 are the control targets, menu addresses 21 ... 25 in
    // the order 3, 4, 6, 5, 7.
    const int targets[5] = {3, 4, 6, 5, 7};
    // k follows the listed order, so MyBTN 6 gets 1792 + 21 + 2 = 1815 and MyBTN 5 gets 1816.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(w().MyBTN(targets[k])->Addr(), 1792 + 21 + k);
}

TEST_F(frmEQTest, PageSwitchShowsThatPagesControlsOnly) {
    for (int page = 0; page < page_table::kPages; ++page) {
        w().SelectPage(page);
        EXPECT_EQ(w().CurrentPage(), page);
        for (int p = 0; p < page_table::kPages; ++p) {
            EXPECT_EQ(w().PictureMode(p)->isVisible(), p == page);
            EXPECT_EQ(w().cmdPage(p)->Value(), p == page ? 1 : 0);
        }
        for (const auto &c : w().Bindings().All()) {
            // Sliders with no page are skipped, and so are effects sliders from 157 on, whose
            // visibility also depends on the EQ group. A slider that the page hides through
            // TVisible must also be out of sight.
            if (c.kind != Kind::Slider || c.page < 0 || (page == 3 && c.index >= 157)) continue;
            const MScrollBar *s = w().MyScrollBar(c.index);
            EXPECT_EQ(InSight(s), c.page == page && s->TVisible())
                << "page " << page << " slider " << c.index;
        }
    }
}

TEST_F(frmEQTest, MutesAndBottomBarButtonsFollowThePage) {
    // Mute i is seen only on page mutePage[i]: mutes 0 and 1 on page 4, 2 and 3 on page 5, 4 on
    // page 6 and 5 on page 7.
    const int mutePage[6] = {4, 4, 5, 5, 6, 7};
    for (int page = 0; page < page_table::kPages; ++page) {
        w().SelectPage(page);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(InSight(w().MyMute(i)), mutePage[i] == page) << page << " mute " << i;
        // Pages 1 and 3 hide the copy and bass buttons of the bottom bar. MBtnFlag3 shows only on
        // pages 1 and 2, and sliders 0 to 2 are seen on every page.
        const bool hidden = page == 1 || page == 3;
        for (MBtnFlag *b : {w().cmdModeCopy(), w().cmdBassMode(0), w().cmdBassMode(1),
                            w().cmdBassAutoControl2(0), w().cmdBassAutoControl2(1)})
            EXPECT_EQ(InSight(b), !hidden) << page << " " << b->objectName().toStdString();
        EXPECT_EQ(InSight(w().MBtnFlag3()), page == 1 || page == 2) << page;
        for (int i = 0; i < 3; ++i) EXPECT_TRUE(InSight(w().MyScrollBar(i)));
    }
}

TEST_F(frmEQTest, EffectsPageShowsOneEqGroup) {
    w().SelectPage(3);
    for (int group : {1, 2, 0}) {
        w().SelectEffectEqGroup(group);
        EXPECT_EQ(w().EffectEqGroup(), group);
        for (int i = 157; i <= 171; ++i)
            EXPECT_EQ(InSight(w().MyScrollBar(i)), (i - 157) / 5 == group) << group << " " << i;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(w().Command3(k)->Value(), k == group ? 1 : 0);
    }
}

TEST_F(frmEQTest, AltEHidesTheReverbGroupButtonAndLeavesItsGroup) {
    w().SelectPage(3);
    w().SelectEffectEqGroup(1);
    // Alt+E hides the group 1 button and moves the shown group from 1 to 0. A second Alt+E shows
    // the button again, on the same row as button 0.
    QTest::keyClick(&w(), Qt::Key_E, Qt::AltModifier);
    EXPECT_FALSE(InSight(w().Command3(1)));
    EXPECT_EQ(w().EffectEqGroup(), 0);
    QTest::keyClick(&w(), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(InSight(w().Command3(1)));
    EXPECT_EQ(w().Command3(1)->y(), w().Command3(0)->y());
}

TEST_F(frmEQTest, RefreshInBassMode1ReadsSlot1OnlyForPerBassModeControls) {
    const ParamTable &store = model.ParamStore();
    const int level = 1024, bypass = ParamModel::BypassAddr(4, 0);
    // Level 1024 is per bass mode, and slots 0 and 1 get different values at six addresses.
    ASSERT_NE(store[0][level].PerBassMode, 0);
    for (auto [addr, v0, v1] : {std::tuple{level, 100, 120},
                                {2560, 30, 50},
                                {2576, 1, 0},
                                {bypass, 1, 0},
                                {2598, 8, 3},
                                {2593, 1, 0}}) {
        model_setup::PokeStore(model, 0, addr, ParamField::Value, v0);
        model_setup::PokeStore(model, 1, addr, ParamField::Value, v1);
    }
    model.SetBassMode(1);
    w().SelectPage(4);
    // In bass mode 1 only the level shows slot 1's value of 120; the other five controls show slot
    // 0's values (30, 1, 1, 8, 1).
    EXPECT_EQ(w().MyScrollBar(60)->Value(), 120.0f); // music level of the main output
    EXPECT_EQ(w().MyScrollBar(0)->Value(), 30.0f);
    EXPECT_EQ(w().MyMute(0)->Value(), 1);
    EXPECT_EQ(w().cmdByPass()->Value(), 1);
    EXPECT_EQ(w().cmdTone()->Value(), 8);
    EXPECT_EQ(w().SingleMute(0)->Value(), 1);
}

TEST_F(frmEQTest, QRaisesTheMusicLevelOnlyBelow80) {
    // With all maxima at 80 and slider 0 starting at 79, four Q presses raise it once, to 80, and
    // emit one change for slider 0.
    w().SetLevelSliderMaxima({80, 80, 80});
    w().MyScrollBar(0)->SetValue(79);
    int changes = 0;
    QObject::connect(&w(), &frmEQ::sliderChanged, [&](int i) { changes += i == 0; });
    for (int n = 0; n < 4; ++n) QTest::keyClick(&w(), Qt::Key_Q);
    EXPECT_EQ(w().MyScrollBar(0)->Value(), 80.0f);
    EXPECT_EQ(changes, 1);
    w().MyScrollBar(2)->SetValue(0);
    QTest::keyClick(&w(), Qt::Key_D);
    // D leaves slider 2 at 0, while E raises it to 1.
    EXPECT_EQ(w().MyScrollBar(2)->Value(), 0.0f);
    QTest::keyClick(&w(), Qt::Key_E);
    EXPECT_EQ(w().MyScrollBar(2)->Value(), 1.0f);
}

TEST_F(frmEQTest, LinkHooksShowOnTheWindow) {
    EXPECT_EQ(w().cmdConnectStatus()->Value(), 0);
    GoOnline();
    EXPECT_EQ(w().cmdConnectStatus()->Value(), 1);
    // Bass state (1, 0) selects button 1. State (1, 1) clears that button and sets both auto
    // buttons instead.
    w().ShowBassState(1, 0);
    EXPECT_EQ(w().cmdBassMode(0)->Value(), 0);
    EXPECT_EQ(w().cmdBassMode(1)->Value(), 1);
    w().ShowBassState(1, 1);
    EXPECT_EQ(w().cmdBassMode(1)->Value(), 0);
    EXPECT_EQ(w().cmdBassAutoControl2(1)->Value(), 1);
    EXPECT_EQ(w().cmdBassAutoControl()->Value(), 1);
    w().SetLevelSliderMaxima({40, 50, 60});
    // Maxima are given in slider order, so slider 1 takes 50.
    EXPECT_EQ(w().MyScrollBar(1)->MaxValue(), 50);
    w().SetProgressVisible(true);
    EXPECT_TRUE(w().C_ProgressBar1()->isVisible());
    w().SetProgress(3, 10);
    EXPECT_EQ(w().C_ProgressBar1()->Value(), 3);
    w().SetProgressVisible(false);
    EXPECT_FALSE(w().C_ProgressBar1()->isVisible());
    int clicks = 0;
    // A click on the status button reaches the console as connectStatusClicked.
    QObject::connect(&w(), &frmEQ::connectStatusClicked, [&] { ++clicks; });
    QTest::mouseClick(w().cmdConnectStatus(), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(frmEQTest, StopTimersLeavesThePlotStill) {
    w().SelectPage(4); // the rebuild asks for a deferred redraw
    // Selecting page 4 leaves a redraw pending, so StopTimers has something to cancel.
    ASSERT_TRUE(w().Picture1()->Animation().RedrawPending());
    w().StopTimers();
    EXPECT_FALSE(w().Picture1()->Animation().RedrawPending());
    EXPECT_FALSE(w().Picture1()->Animation().Fading());
}

TEST_F(frmEQTest, LayoutFollowsTheWindowSize) {
    w().resize(1300, 700);
    // At 1300 by 700, the plot spans 1300 - 15 = 1285 pixels from x 7 and ends at 324 + 345 = 669,
    // where the bottom bar Picture4 begins. The right-hand buttons keep fixed distances from 1285.
    EXPECT_EQ(w().Picture1()->geometry(), QRect(7, 324, 1285, 345));
    EXPECT_EQ(w().Picture4()->geometry().top(), 324 + 345);
    EXPECT_EQ(w().cmdBassAutoControl2(1)->x(), 1285 - 40);
    EXPECT_EQ(w().MBtnFlag3()->x(), 1285 - 296);
    w().resize(600, 300);
    // A size below the minimum is raised to kMinWidth by kMinHeight.
    EXPECT_EQ(w().size(), QSize(frmEQ::kMinWidth, frmEQ::kMinHeight));
}

// At the smallest window every page's bottom bar (the A/B buttons and the
// copy and bass-mode buttons included) shows each button whole and apart.
TEST_F(frmEQTest, BottomBarButtonsFitAtTheSmallestWindow) {
    w().resize(frmEQ::kMinWidth, frmEQ::kMinHeight);
    for (int p = 0; p < page_table::kPages; ++p) {
        w().SelectPage(p);
        QList<const QWidget *> parts;
        // Only direct children of the bottom bar that are in sight are checked, and
        // ExpectWholeAndApart must count at least eight of them on every page.
        for (const QWidget *c : w().Picture4()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            if (InSight(c)) parts << c; // those of other pages are parked out of sight
        EXPECT_GE(ExpectWholeAndApart(w().Picture4(), parts), 8) << "page " << p;
    }
}

// A wide window shows its own dark beside the pages and round the plot,
// never the light default of a plain widget.
TEST_F(frmEQTest, RoomBesideThePagesIsDark) {
    w().resize(1300, 700);
    const QImage shot = w().grab().toImage();
    // The first point lies 100 pixels right of the page panel; the other two are near the left and
    // right edges beside the plot.
    const int besidePages = frmEQ::kPanelAt.x() + page_table::kPanelWidth + 100;
    for (QPoint at : {QPoint(besidePages, 200), QPoint(2, 400), QPoint(1296, 400)}) {
        // The grab is in device pixels, so logical points are scaled by the ratio; a gray level
        // under 60 counts as dark.
        const QPoint px = at * shot.devicePixelRatio();
        EXPECT_LT(qGray(shot.pixel(px)), 60) << at.x() << "," << at.y();
    }
}

// Every value a slider of the window can show fits its readout box at the
// smallest size the readouts shrink to.
TEST_F(frmEQTest, EveryReadoutFitsItsBox) {
    QFont smallest = SkinFont(8);
    const QFontMetricsF metrics(smallest);
    for (int i = 0; i < page_table::kSliderCount; ++i) {
        const MScrollBar *s = w().MyScrollBar(i);
        // Type 1 sliders are strips, whose texts are checked against the strip's Q box after the
        // loop.
        if (s->ScrollBarType() == 1) continue; // strips: below
        ASSERT_TRUE(s->Layout().readoutBox) << i;
        // Two pixels of the box are kept as margin. Every position from 0 to the maximum is turned
        // into its text and measured in the 8-point skin font.
        const double room = s->Layout().readoutBox->width() - 2;
        for (int pos = 0; pos <= s->MaxValue(); ++pos) {
            const QString text = SliderValueMap::Text(s->ValueType(), pos);
            ASSERT_LE(metrics.horizontalAdvance(text), room)
                << "slider " << i << " shows " << text.toStdString();
        }
    }
    // The strip's widest texts: gain, frequency and Q.
    const double stripRoom = StripGeometry(0).TextBox(StripField::Q).width() - 2;
    for (const char *text : {"-12.0", "20220", "128.00"})
        EXPECT_LE(metrics.horizontalAdvance(QString::fromLatin1(text)), stripRoom) << text;
}

TEST(WindowEdgesTest, NineStatesInTheirOrder) {
    const QRect r(100, 100, 970, 520); // right 1069, bottom 619
    const struct {
        QPoint at;
        EdgeState state;
    } cases[] = {{{100, 100}, EdgeState::LeftUp},     {{104, 104}, EdgeState::LeftUp},
                 {{1069, 619}, EdgeState::RightDown}, {{1065, 101}, EdgeState::RightUp},
                 {{101, 615}, EdgeState::LeftDown},   {{102, 300}, EdgeState::Left},
                 {{1068, 300}, EdgeState::Right},     {{500, 103}, EdgeState::Up},
                 {{500, 618}, EdgeState::Down},       {{105, 105}, EdgeState::Move},
                 {{1064, 300}, EdgeState::Move}};
    // The cases show a five-pixel band at each edge: x 104 still counts as left and 105 is Move,
    // while 1065 still counts as right and 1064 is Move.
    for (auto c : cases)
        EXPECT_EQ(EdgeStateName(EdgeStateAt(r, c.at)), EdgeStateName(c.state))
            << c.at.x() << "," << c.at.y();
    EXPECT_EQ(EdgeCursor(EdgeState::LeftUp), Qt::SizeFDiagCursor);
    EXPECT_EQ(EdgeResizeEdges(EdgeState::LeftUp), Qt::LeftEdge | Qt::TopEdge);
    // Move resizes no edge.
    EXPECT_FALSE(EdgeResizeEdges(EdgeState::Move));
}

// Renders every page (the effects page with each group, bass mode 1,
// offline and online) to PNGs in TAV_RENDER_DIR when it is set.
TEST_F(frmEQTest, RendersEveryPage) {
    const QString out = qEnvironmentVariable("TAV_RENDER_DIR");
    auto shot = [&](const QString &name) {
        clock.Advance(5); // the plot's deferred redraw
        const QPixmap pm = w().grab();
        // Without TAV_RENDER_DIR, only a non-null grab is checked.
        EXPECT_FALSE(pm.isNull());
        if (!out.isEmpty()) pm.save(QDir(out).filePath(name + ".png"));
    };
    for (int p = 0; p < page_table::kPages; ++p) {
        w().SelectPage(p);
        shot(QStringLiteral("page%1").arg(p));
    }
    w().SelectPage(3);
    for (int g = 0; g < 3; ++g) {
        w().SelectEffectEqGroup(g);
        shot(QStringLiteral("effects-group%1").arg(g));
    }
    GoOnline();
    // Online pages are refreshed from the store before the shots; bass mode and auto control are
    // set in the model and shown on the window.
    w().RefreshAllControls();
    w().SelectPage(0);
    shot(QStringLiteral("online-page0"));
    model.SetBassMode(1);
    w().ShowBassState(1, 0);
    w().SelectPage(4);
    shot(QStringLiteral("online-bass1-page4"));
    w().ShowBassState(1, 1);
    model.SetBassAutoControl(1);
    w().SelectPage(7);
    shot(QStringLiteral("online-auto-page7"));
    w().SetProgressVisible(true);
    shot(QStringLiteral("progress"));
}

} // namespace

TEST_F(frmEQTest, CurvePointsReachTheirSlidersByAddress) {
    w().RefreshAllControls();
    PageCurves &c = w().Curves();
    ASSERT_EQ(c.Page(), 0);
    MScrollBar *band14 = w().MyScrollBar(17); // address 14
    MScrollBar *band0 = w().MyScrollBar(3);   // address 0
    // While page 0's curves are shown, EQindex holds each band slider's address as text.
    EXPECT_EQ(band14->EQindex(), "14");
    EXPECT_EQ(band0->EQindex(), "0");
    // Updating point 14 focuses only the slider with address 14.
    c.UpdatePoint(14);
    EXPECT_TRUE(band14->ForceShowFocus());
    EXPECT_FALSE(band0->ForceShowFocus());

    // The plot's write-back shows the point on its slider and waits for the
    // pump (the edit path hands it over at once).
    c.Point(14).GainOrType = 300;
    w().Edits().WritePoint(14, PointRecompute::Update);
    // Offline, writing point 14 sets both the slider and the stored gain to 300, and no point is
    // left pending.
    EXPECT_EQ(band14->Value(), 300.0f);
    EXPECT_EQ(model.ParamStore()[0][14].Gain, 300);
    EXPECT_EQ(w().Edits().PendingPoint(), PageCurves::kNoPoint);
    GoOnline();
    speakerDevice.ClearRequests();
    w().Edits().WritePoint(14, PointRecompute::Update);
    // Online, the same write waits in the transmit pump; one tick later a single request goes out,
    // and its fifth byte is 14.
    EXPECT_TRUE(w().Editor().Pump().Waiting());
    clock.Advance(TransmitPump::kTickMs);
    ASSERT_EQ(speakerDevice.Requests().size(), 1);
    EXPECT_EQ(uint8_t(speakerDevice.Requests()[0][4]), 14);

    // Another page's points take the labels.
    w().SelectPage(4);
    // Page 4's curves take over the labels, so page 0's band sliders lose theirs.
    EXPECT_EQ(band14->EQindex(), "");
    EXPECT_EQ(c.Page(), 4);
}
