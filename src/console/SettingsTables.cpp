/*
 * Describes the three secondary settings windows as constant tables of controls and captions that
 * the window builder walks once. Small constexpr helpers each start a Control with its kind,
 * index, tag and place, and set only the design fields that differ from the header's defaults;
 * Hidden and Typed wrap an already built Control to change one more field. Places given in twips
 * go through Px, an integer division by 15, while kKnobLeft and the other literal places are
 * already pixels. The accessors hand out spans over these namespace-scope arrays, which live for
 * the whole run.
 */
#include "console/SettingsTables.h"

namespace settings_table {

namespace {

// Sliders of the effect and power-on windows: type 2 (150 x 40).
constexpr Control Slider(int index, const char *tag, int x, int y, int valueType, int maxValue,
                         const char *label) {
    Control c{Kind::Slider, index, tag, x, y};
    c.valueType = valueType;
    c.maxValue = maxValue;
    c.label = label;
    return c;
}

// A Fader keeps the default maxValue of 80 and valueType 0, sets scrollBarType 0 and takes its
// label id from the caller, where Slider keeps type 2 and the default label id.
constexpr Control Fader(int index, const char *tag, int x, int y, int labelId, const char *label) {
    Control c{Kind::Slider, index, tag, x, y};
    c.scrollBarType = 0;
    c.labelId = labelId;
    c.label = label;
    return c;
}

constexpr Control Combo(int index, const char *tag, int x, int y, int showType, const char *label,
                        bool enabled = true) {
    Control c{Kind::Combo, index, tag, x, y};
    c.showType = showType;
    c.label = label;
    c.enabled = enabled;
    return c;
}

// Takes the Control by value and returns the changed copy, so it can wrap a helper call inside a
// constexpr table initialiser.
constexpr Control Hidden(Control c) {
    c.tVisible = false;
    return c;
}

constexpr Control Typed(Control c, int scrollBarType) {
    c.scrollBarType = scrollBarType;
    return c;
}

// Effect window: reflection volumes left, damping in the middle, the two
// reverb sliders revealed by Alt+T on the right (left 8115 twips), the two
// delays out of sight (left 81150 twips).
constexpr int kEffectHiddenLeft = Px(81150);
// Indices need not follow table order: the builder sizes the slider array by the largest index
// plus one, so 0 through 8 here give nine slots. kEffectHiddenLeft is 81150 / 15 = 5410 pixels,
// and indices 6 and 7 are also built with tVisible false.
constexpr Control kEffect[] = {
    Slider(3, "Group,3,&H18", 60, 102, 0, 80, nullptr),
    Slider(4, "Group,3,&H19", 60, 172, 0, 80, nullptr),
    Slider(0, "Group,3,&H0F", 300, 38, 6, 62, "高频阻尼 (Hz)"),
    Slider(1, "Group,3,&H12", 300, 102, 6, 62, nullptr),
    Slider(2, "Group,3,&H15", 300, 172, 6, 62, nullptr),
    Slider(5, "Group,3,&H16", kEffectHiddenLeft, 102, 9, 50, nullptr),
    Slider(8, "Group,3,&H17", kEffectHiddenLeft, 172, 7, 89, nullptr),
    Hidden(Slider(6, "Group,3,&H11", kEffectHiddenLeft, 38, 0, 250, nullptr)),
    Hidden(Slider(7, "Group,3,&H13", kEffectHiddenLeft, 38, 0, 250, nullptr)),
};
// Boxes are x, y, width and height in pixels; none sets heading, so the backdrop draws each as
// centred text rather than a group.
constexpr Caption kEffectCaptions[] = {
    {8, 96, 48, 40, "早期"},
    {8, 166, 48, 40, "后期"},
    {60, 80, 150, 16, "反射音量"},
    {300, 80, 150, 16, "高频阻尼 (Hz)"},
};

// Recording window: the mix faders of row L at top 1100 twips, row R at
// 5400, slider i at left 1560 + 1243 i twips; delays at left 10261.
constexpr int kRowL = Px(1100), kRowR = Px(5400);
// Divides the whole twip sum by 15 once, truncating: slider 0 lands at 1560 / 15 = 104 pixels,
// slider 1 at 2803 / 15 = 186, slider 6 at 9018 / 15 = 601. The rows sit at kRowL = 73 and kRowR =
// 360 pixels.
constexpr int FaderLeft(int i) {
    return (1560 + 1243 * i) / 15;
}
constexpr int kDelayLeft = Px(10261);
// kDelayLeft works out to 10261 / 15 = 684 pixels; kKnobLeft is already in pixels and bypasses Px.
constexpr int kKnobLeft = 840;
// A delay is a fader at kDelayLeft with label id 105, retyped to scrollBarType 8.
constexpr Control Delay(int index, const char *tag, int y, const char *label) {
    return Typed(Fader(index, tag, kDelayLeft, y, 105, label), 8);
}
// A knob is a type-2 slider (valueType 0, maximum 80) at kKnobLeft, retyped to 5.
constexpr Control Knob(int index, const char *tag, int y, const char *label) {
    return Typed(Slider(index, tag, kKnobLeft, y, 0, 80, label), 5);
}
// Row L faders (tags under Group,8) take indices 0 to 6 and row R faders (Group,9) take 7 to 13 at
// the same seven left places, so each column pairs two sliders with the same label and label id;
// the knobs and delays fill 14 to 17, giving 18 slider slots.
constexpr Control kRecord[] = {
    Fader(0, "Group,8,&H0", FaderLeft(0), kRowL, 105, "音乐音量 L"),
    Fader(1, "Group,8,&H1", FaderLeft(1), kRowL, 111, "音乐音量 R"),
    Fader(2, "Group,8,&H2", FaderLeft(2), kRowL, 110, "话筒音量"),
    Fader(3, "Group,8,&H3", FaderLeft(3), kRowL, 109, "回声音量 L"),
    Fader(4, "Group,8,&H4", FaderLeft(4), kRowL, 108, "回声音量 R"),
    Fader(5, "Group,8,&H5", FaderLeft(5), kRowL, 107, "混响音量 L"),
    Fader(6, "Group,8,&H6", FaderLeft(6), kRowL, 106, "混响音量 R"),
    Fader(7, "Group,9,&H0", FaderLeft(0), kRowR, 105, "音乐音量 L"),
    Fader(8, "Group,9,&H1", FaderLeft(1), kRowR, 111, "音乐音量 R"),
    Fader(9, "Group,9,&H2", FaderLeft(2), kRowR, 110, "话筒音量"),
    Fader(10, "Group,9,&H3", FaderLeft(3), kRowR, 109, "回声音量 L"),
    Fader(11, "Group,9,&H4", FaderLeft(4), kRowR, 108, "回声音量 R"),
    Fader(12, "Group,9,&H5", FaderLeft(5), kRowR, 107, "混响音量 L"),
    Fader(13, "Group,9,&H6", FaderLeft(6), kRowR, 106, "混响音量 R"),
    Knob(14, "Group,8,&H7", kRowL, "录音L输出音量"),
    Knob(15, "Group,9,&H7", kRowR, "录音R输出音量"),
    Delay(16, "Group,8,&H8", kRowL, "录音L延时 (ms)"),
    Delay(17, "Group,9,&H8", kRowR, "录音R延时 (ms)"),
};
// heading true makes the builder draw these as group frames; each box starts 40 pixels above its
// row, at 33 and 320.
constexpr Caption kRecordCaptions[] = {
    {20, kRowL - 40, 1000, 250, "REC.L", true},
    {20, kRowR - 40, 1000, 250, "REC.R", true},
};

// Power-on window: the combo boxes left, the power-on volumes in the
// middle, the maxima right.
constexpr Control kStartup[] = {
    Combo(0, "&HA04", 40, 58, 2, "开机模式"),
    Combo(1, "&HA0B", 40, 108, 4, "保存模式"),
    Combo(2, "&HA24", 40, 158, 5, "音乐激励"),
    Combo(3, "&HA25", 40, 208, 6, "音乐增益", false),
    Slider(3, "Group,0,&H15", 270, 62, 0, 80, "开机音乐音量"),
    Slider(4, "Group,1,&H15", 270, 122, 0, 80, "开机话筒音量"),
    Slider(5, "Group,3,&H2B", 270, 182, 0, 80, "开机效果音量"),
    Slider(0, "Group,0,&H16", 520, 62, 0, 80, "最大音乐音量"),
    Slider(1, "Group,1,&H16", 520, 122, 0, 80, "最大话筒音量"),
    Slider(2, "Group,3,&H2C", 520, 182, 0, 80, "最大效果音量"),
};
// In the power-on table above, combo and slider indices overlap (combos 0 to 3, sliders 0 to 5)
// because each kind fills its own array, and the fourth combo is built disabled. Its one caption
// is a 740-pixel-wide strip along the top.
constexpr Caption kStartupCaptions[] = {
    {0, 6, 740, 22, "开机设置"},
};

} // namespace

// Each accessor converts a static constexpr array to a span of its full length, so callers get
// every entry and may keep the span for the whole run.
std::span<const Control> EffectControls() {
    return kEffect;
}
std::span<const Caption> EffectCaptions() {
    return kEffectCaptions;
}
std::span<const Control> RecordControls() {
    return kRecord;
}
std::span<const Caption> RecordCaptions() {
    return kRecordCaptions;
}
std::span<const Control> StartupControls() {
    return kStartup;
}
std::span<const Caption> StartupCaptions() {
    return kStartupCaptions;
}

} // namespace settings_table
