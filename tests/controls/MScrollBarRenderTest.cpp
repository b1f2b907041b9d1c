/*
 * Render tests for MScrollBar over every layout. Each layout sets the type, value type,
 * HScrollSize and EQ style of a SliderRig. Apply then binds the slider to address 100 and mute
 * index 2593 and puts it into one of eight looks, either through the rig's host state or through
 * slider setters, before Refresh. The first test grabs each layout in each look at three
 * positions. The second checks that the thumb moves and that greying changes the picture.
 */
#include "SliderTestSupport.h"

#include "SkinTestSupport.h"
#include "controls/SliderValueMap.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The visual states Apply can produce.
enum class Look { Normal, Highlighted, Greyed, Disabled, Inactive, BandOff, Muted, Dancing };

struct RenderCase {
    int type;
    int valueType;
    int hScrollSize;
    int style;
};

// Every layout: the types, the value-type variants of the horizontal types,
// the mute option and both strip styles.
const RenderCase kLayouts[] = {
    {0, 10, 0, 0}, {1, 15, 0, 0}, {1, 15, 0, 1}, {2, 0, 0, 0},  {2, 2, 0, 0},  {2, 3, 3, 0},
    {2, 4, 0, 0},  {2, 13, 0, 0}, {2, 10, 3, 0}, {3, 3, 3, 0},  {3, 11, 0, 0}, {4, 0, 0, 0},
    {5, 0, 0, 0},  {6, 0, 0, 0},  {7, 0, 0, 0},  {7, 10, 3, 0}, {8, 17, 0, 0},
};

// Greyed and Dancing both mark address 100 as split per bass mode (-1). Greyed also turns on auto
// control, and Dancing sets the host's dancing flag.
void Apply(SliderRig &r, Look look) {
    r.slider->SetAddr(100);
    r.slider->SetMuteRAMindex(2593);
    switch (look) {
    case Look::Normal:
        break;
    case Look::Highlighted:
        r.slider->SetForceShowFocus(true);
        break;
    case Look::Greyed:
        r.host.autoControl = true;
        r.host.perBassMode[100] = -1;
        break;
    case Look::Disabled:
        r.slider->setEnabled(false);
        break;
    case Look::Inactive:
        r.slider->SetTVisible(false);
        break;
    case Look::BandOff:
        r.slider->SetEQdisabled(true);
        break;
    case Look::Muted:
        r.host.mutes[2593] = true;
        // Adding 250 sets the mute flag carried in the value, the same offset
        // MuteFlagTravelsInsideTheValue shows.
        r.slider->SetValue(r.slider->Value() + 250);
        break;
    case Look::Dancing:
        r.host.dancing = true;
        r.host.perBassMode[100] = -1;
        break;
    }
    // Host fields are changed directly, not through the slider, so the slider is told to repaint.
    r.slider->Refresh();
}

TEST(MScrollBarRender, EveryLayoutDrawsInEveryLook) {
    for (const RenderCase &c : kLayouts) {
        for (Look look : {Look::Normal, Look::Highlighted, Look::Greyed, Look::Disabled,
                          Look::Inactive, Look::BandOff, Look::Muted, Look::Dancing}) {
            SliderRig r(c.type, c.valueType, 80);
            r.slider->SetHScrollSize(c.hScrollSize);
            r.slider->SetEQNormalStyle(c.style);
            // Positions are 0, a third of the range and the top. Each is turned into a value for
            // this value type and must map back to the same position.
            for (int p : {0, r.slider->MaxValue() / 3, r.slider->MaxValue()}) {
                r.slider->SetValue(float(SliderValueMap::ValueOf(r.slider->ValueType(), p)));
                ASSERT_EQ(r.slider->Position(), p);
                Apply(r, look);
                const QImage img = r.slider->grab().toImage();
                // Whatever the look, the grab must keep the size of the slider's layout.
                ASSERT_EQ(img.size(), r.slider->Layout().size)
                    << "type " << c.type << " look " << int(look) << " p " << p;
                if (look == Look::Inactive) {
                    // In the Inactive look the pixel at (1, 1) must be pure red.
                    EXPECT_EQ(img.pixelColor(1, 1), QColor(255, 0, 0)) << "type " << c.type;
                }
            }
        }
    }
}

// What the slider itself paints: the thumb must follow the position, and a
// greyed control must look different from a live one.
TEST(MScrollBarRender, ThumbFollowsThePositionAndGreyShows) {
    for (const RenderCase &c : kLayouts) {
        SliderRig r(c.type, c.valueType, 80);
        r.slider->SetHScrollSize(c.hScrollSize);
        r.slider->SetEQNormalStyle(c.style);
        r.slider->SetAddr(100);
        // Marks the parameter as split per bass mode. Greying then only needs auto control,
        // switched on below.
        r.host.perBassMode[100] = -1;
        r.slider->SetValue(float(SliderValueMap::ValueOf(r.slider->ValueType(), 0)));
        const QImage low = skintest::Rendered(*r.slider);
        // The bottom position must draw something.
        EXPECT_FALSE(skintest::Drawn(low).isEmpty()) << "type " << c.type;
        r.slider->SetValue(
            float(SliderValueMap::ValueOf(r.slider->ValueType(), r.slider->MaxValue())));
        const QImage high = skintest::Rendered(*r.slider);
        // Moving from the bottom to the top position must change the image.
        EXPECT_NE(low, high) << "type " << c.type << " value type " << c.valueType;
        r.host.autoControl = true;
        r.slider->Refresh();
        // The recording-delay fader greys only while disabled.
        if (c.type != 8) {
            EXPECT_NE(skintest::Rendered(*r.slider), high) << "type " << c.type;
        }
    }
}

} // namespace
