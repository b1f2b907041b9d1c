#pragma once

// Where the controls of the secondary windows sit on their background
// images (skin ids 307, 308, 309), in pixels. The images carry the labels
// at these places, so windows that use the images place their controls
// here. Indexes follow the windows' control arrays.
namespace layout {

struct Place {
    int x, y;
};

// Power-on settings, 740 x 239 (skin 307).
namespace set {
// MComboBox1 (0 ... 3): 开机模式, 保存模式, 音乐激励, 音乐增益 (87 x 20 each).
inline constexpr Place Combo[4] = {{110, 58}, {110, 100}, {110, 142}, {110, 184}};
// MyScrollBar (0 ... 5): 最大音乐/话筒/效果音量, 开机音乐/话筒/效果音量
// (150 x 40 each).
inline constexpr Place Slider[6] = {{570, 50}, {570, 106}, {570, 162},
                                    {318, 50}, {318, 106}, {318, 162}};
} // namespace set

// Effect settings, 750 x 239 (skin 308).
namespace effect {
// MyScrollBar (0 ... 4): 高频阻尼, 早期高频阻尼, 后期高频阻尼, 早期反射音量,
// 后期反射音量 (150 x 40 each). Sliders 5 and 8 are revealed at x 541,
// their label images (skins 310, 311) at x 490 and x 719.
inline constexpr Place Slider[5] = {{84, 162}, {330, 50}, {330, 106}, {84, 50}, {84, 106}};
inline constexpr Place Hidden[2] = {{541, 50}, {541, 106}}; // sliders 5, 8
inline constexpr Place HiddenLabel[2] = {{490, 55}, {719, 111}};
} // namespace effect

// Recording levels, 1040 x 630 (skin 309). Faders (74 x 180) of row L at
// y 73 and row R at y 360, fader i at x 104 + 82.87 i; delay faders at
// x 684; knobs (127 x 167) at x 840.
namespace rec {
inline constexpr int RowTop[2] = {73, 360};
inline constexpr double FaderLeft = 104, FaderPitch = 82.87;
inline constexpr int DelayLeft = 684;
inline constexpr int KnobLeft = 840;
} // namespace rec

} // namespace layout
