#pragma once

#include <span>

// The design of the three secondary settings windows as data: one table per
// window listing each control with its array index, tag, place and design
// fields, and the captions the window's backdrop carries. The windows build
// their controls with one loop over their table (SettingsWindow); nothing
// here creates widgets.
//
// Places are in pixels on the window at 96 dots per inch; the window scales
// them for other densities. A slider's tag has three fields ("Group,3,&H18",
// Addr = kind * 256 + menu address); a power-on combo box carries a one-field
// tag that is itself the store address it edits.
namespace settings_table {

enum class Kind : unsigned char { Slider, Combo };

struct Control {
    Kind kind;
    int index;       // MyScrollBar (i) or MComboBox1 (i)
    const char *tag; // "Group,3,&H18" or "&HA04"
    int x, y;        // place on the window
    // Slider design.
    int scrollBarType = 2;
    int valueType = 0;
    int maxValue = 80;
    int labelId = 105;
    bool tVisible = true;
    // Combo box design.
    int showType = 0;
    bool enabled = true;
    // Caption above the control (UTF-8); null: none.
    const char *label = nullptr;
};

// A text the backdrop draws (UTF-8), with its box and whether it is a heading.
struct Caption {
    int x, y, w, h;
    const char *text;
    bool heading = false;
};

std::span<const Control> EffectControls();
std::span<const Caption> EffectCaptions();
std::span<const Control> RecordControls();
std::span<const Caption> RecordCaptions();
std::span<const Control> StartupControls();
std::span<const Caption> StartupCaptions();

// Twips on the 96-dpi grid (15 twips per pixel).
constexpr int Px(int twips) {
    return twips / 15;
}

} // namespace settings_table
