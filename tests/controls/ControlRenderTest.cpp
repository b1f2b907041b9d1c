// Every control type draws in every state: something shows, nothing spills,
// and states that should look different do.

#include "SkinTestSupport.h"

#include "controls/C_ProgressBar.h"
#include "controls/MBtnFlag.h"
#include "controls/MComboBox.h"
#include "controls/MScrollBar.h"
#include "controls/SkinIds.h"
#include "controls/SkinSet.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QTest>

using skintest::Drawn;
using skintest::Rendered;

namespace {

// The image lists the console's buttons use.
const char *const kButtonLists[] = {
    "142,143", "145,146",     "117,118",
    "119,120", "121,122",     "123,124",
    "125,126", "127,128",     "147,148",
    "153,154", "155,156",     "176,177",
    "178,179", "180,181",     "195,196",
    "183,184", "185,186",     "187,188",
    "189,190", "191,192",     "193,194",
    "201,202", "203,204",     "205,206",
    "250,251", "252,253",     "254,255",
    "256,257", "258,259",     "260,261",
    "262,263", "158,159",     "160,161",
    "162,163", "164,165",     "166,167",
    "168,169", "170,171",     "172,173",
    "174,175", "198,199,200", "239,240,241,242,243,244,245,246,247,248,249",
    "312",     "197"};

class ButtonStates : public ::testing::TestWithParam<const char *> {};

// Each console image list must fill the whole button at every value, enabled or disabled, and
// every enabled value must look different.
TEST_P(ButtonStates, EveryValueDrawsItsOwnImage) {
    QWidget host;
    MBtnFlag button(LoadSkins(), &host);
    button.SetActionType(MBtnFlag::ClickOnly);
    button.SetPNGIndexStr(QString::fromLatin1(GetParam()));
    button.BkGround_Init();
    QSet<QByteArray> looks;
    for (bool enabled : {true, false})
        for (int v = 0; v < button.ImageIds().size(); ++v) {
            button.setEnabled(enabled);
            button.SetValue(v);
            const QImage shown = Rendered(button);
            EXPECT_EQ(Drawn(shown), QRect(QPoint(0, 0), button.size()))
                << GetParam() << " value " << v;
            // Only enabled images are compared for distinctness; disabled ones are checked for
            // coverage alone.
            if (enabled)
                looks.insert(QByteArray(reinterpret_cast<const char *>(shown.constBits()),
                                        shown.sizeInBytes()));
        }
    EXPECT_EQ(looks.size(), button.ImageIds().size()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(ConsoleButtons, ButtonStates, ::testing::ValuesIn(kButtonLists));

struct ComboState {
    int showType;
    bool pressed;
    bool enabled;
};

class ComboStates : public ::testing::TestWithParam<ComboState> {};

TEST_P(ComboStates, EveryItemDrawsADistinctFace) {
    const ComboState c = GetParam();
    QWidget host;
    MComboBox box(LoadSkins(), &host);
    box.SetShowType(c.showType);
    box.setEnabled(c.enabled);
    box.BkGround_Init();
    host.show();
    if (c.pressed) QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(3, 3));
    // A press only takes effect on an enabled box.
    EXPECT_EQ(box.IsPressed(), c.pressed && c.enabled);
    QSet<QByteArray> looks;
    for (int k = 0; k < box.Items().size(); ++k) {
        box.SetValue(k);
        const QImage shown = Rendered(box);
        const QRect drawn = Drawn(shown);
        EXPECT_FALSE(drawn.isEmpty()) << "item " << k;
        EXPECT_TRUE(QRect(QPoint(0, 0), box.size()).contains(drawn)) << "item " << k;
        // Raw pixel bytes serve as the identity of each face; the set must end up with one entry
        // per item.
        looks.insert(
            QByteArray(reinterpret_cast<const char *>(shown.constBits()), shown.sizeInBytes()));
    }
    EXPECT_EQ(looks.size(), box.Items().size());
    box.UserControl_LostFocus();
}

// Eight show types times pressed or not times enabled or not gives 32 cases.
std::vector<ComboState> AllComboStates() {
    std::vector<ComboState> states;
    for (int t = 0; t <= 7; ++t)
        for (bool pressed : {false, true})
            for (bool enabled : {true, false}) states.push_back({t, pressed, enabled});
    return states;
}

INSTANTIATE_TEST_SUITE_P(ShowTypes, ComboStates, ::testing::ValuesIn(AllComboStates()));

TEST(ControlRender, PressedArrowDiffersFromTheRestingOne) {
    QWidget host;
    for (int t : {0, 2}) {
        MComboBox box(LoadSkins(), &host);
        box.SetShowType(t);
        box.BkGround_Init();
        const QImage resting = Rendered(box);
        QTest::mousePress(&box, Qt::LeftButton, {}, QPoint(3, 3));
        EXPECT_NE(Rendered(box), resting) << "show type " << t;
        box.UserControl_LostFocus();
    }
}

TEST(ControlRender, ProgressBarFillsItsRectangle) {
    C_ProgressBar bar;
    bar.resize(300, 20);
    EXPECT_EQ(Drawn(Rendered(bar)), QRect(0, 0, 300, 20));
}

// A page that is not shown costs nothing: its controls decode and draw no
// skin however often they are set, and draw their latest state once shown
// (or when rendered while hidden, as grab() does).
TEST(ControlRender, HiddenControlsDrawWhenFirstShownOrRendered) {
    const SkinSet skins = SkinSet::FromResources(); // a set of its own, to count
    QWidget page;
    MScrollBar knob(skins, &page);
    SliderDesign design;
    design.ScrollBarType = 5;
    knob.ApplyDesign(design);
    MBtnFlag button(skins, &page);
    button.SetPNGIndexStr(QStringLiteral("250,251"));
    button.BkGround_Init();
    MComboBox box(skins, &page);
    box.SetShowType(2);
    box.BkGround_Init();
    for (int v = 0; v < 5; ++v) {
        knob.SetValue(float(v * 10));
        button.SetValue(v % 2);
        box.SetValue(v);
    }
    // Setting values on hidden controls has decoded no skin images at all.
    EXPECT_EQ(skins.DecodedCount(), 0);

    // Rendered while hidden: drawn once from the current state.
    const QImage hiddenKnob = Rendered(knob);
    EXPECT_FALSE(Drawn(hiddenKnob).isEmpty());
    // Rendering the hidden knob decodes some images; the count is kept to show that the button and
    // box add more once the page is shown.
    const int forTheKnob = skins.DecodedCount();
    EXPECT_GT(forTheKnob, 0);

    page.show();
    EXPECT_GT(skins.DecodedCount(), forTheKnob) << "the button and box drew when shown";
    EXPECT_EQ(Rendered(knob), hiddenKnob);
    EXPECT_EQ(Drawn(Rendered(button)), QRect(QPoint(0, 0), button.size()));
    // Built, shown and then set to the loop's last value, 4. The box drawn from hidden state must
    // look identical to it.
    MComboBox shown(skins, &page); // drawn while visible, from the start
    shown.SetShowType(2);
    shown.show();
    shown.BkGround_Init();
    shown.SetValue(4);
    EXPECT_EQ(Rendered(box), Rendered(shown));
}

} // namespace
