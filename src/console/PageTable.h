#pragma once

#include <QString>

#include <span>

// The design of the console window's pages as data: one table per page
// (menu kind 0 ... 7) listing every parameter control of that page with its
// array index, tag, place on the page panel and design fields, plus one table
// of the always-visible parameter controls (the common level sliders and
// their mutes). frmEQ builds all of them with one loop and binds them with
// AssignControlAddrs; nothing here creates widgets.
//
// Places are in pixels inside the page panel (959 x 253), or for the common
// controls inside the header. A row entry (count > 1) stands for `count`
// controls: array index, menu address and x advance by 1, 1 and `pitch`.
//
// MyScrollBar indexes: 0 ... 2 the common sliders; the band-strip rows
// 3 ... 17 (page 0), 18 ... 32 (page 1), 35 ... 49 (page 2), 50 ... 59
// (page 4), 72 ... 78 (page 5), 91 ... 97 (page 6), 108 ... 112 (page 7) and
// 157 ... 171 (page 3, three groups of five); every other slider of a page
// fills the gaps after its strip row in layout order, the rest the indexes
// 172 ... 189 (see the tables).
namespace page_table {

enum class Kind : unsigned char {
    Slider,      // MyScrollBar
    Combo,       // MyComboBox
    Switch,      // MyBTN
    ChannelMute, // MyMute: one-field tag with its switch address in hex
    CommonMute,  // SingleMute
    InputSel,    // OptionInput
    Fbx,         // OptionFBX (Addr fixed 2572)
    Fbx2,        // OptionFBX2 (Addr fixed 2573)
    EqGroup,     // Command3 (no parameter; selects EffectEqGroup)
};

struct Entry {
    Kind kind;
    int index;             // array index of the first control
    const char *role;      // first tag field ("EQ", "EQF", "EQT", "Group", "Common"); null: no 3-field tag
    int menuKind = -1;     // tag's menu kind (the page, 10 for globals)
    int menuAddr = -1;     // tag's menu address of the first control
    double x = 0, y = 0;   // place of the first control
    int count = 1;         // controls in this row
    double pitch = 0;      // x step along a row
    // Slider design (Kind::Slider).
    int scrollBarType = 2;
    int valueType = 0;
    int maxValue = 80;
    bool tVisible = true;
    int hScrollSize = 0;   // 3: a mute button whose state rides in the value
    int muteRAMindex = 0;  // address of the mute switch shown with the slider
    int eqNormalStyle = 0;
    int labelId = 105;
    // Combo box design (Kind::Combo).
    int showType = 0;
    const char *specialFeature = nullptr; // curve point number, or "RevSelect"
    // Flag buttons (Switch, ChannelMute, CommonMute, InputSel, Fbx, Fbx2, EqGroup).
    const char *images = nullptr; // PNGIndexStr
    const char *tag = nullptr;    // a tag given whole (MyMute's "&HA10")
    int fixedAddr = -1;           // OptionFBX / OptionFBX2 / SingleMute
    // The short caption the page panel draws beside the control (UTF-8).
    const char *label = nullptr;
};

// A titled group area the page panel draws behind its controls.
struct Group {
    int x, y, w, h;
    const char *title; // UTF-8
};

inline constexpr int kPages = 8;
inline constexpr int kPanelWidth = 959;
inline constexpr int kPanelHeight = 253;
inline constexpr int kSliderCount = 190;
inline constexpr int kComboCount = 7;
inline constexpr int kSwitchCount = 8;
inline constexpr int kChannelMuteCount = 6;
inline constexpr int kCommonMuteCount = 3;

// Where an off-panel control goes: the inactive sliders (TVisible false)
// exist and are bound and refreshed, but are never seen.
inline constexpr double kOffPanel = 100000.0 / 15.0;

// Page p's parameter controls; empty outside 0 ... 7.
std::span<const Entry> Page(int page);
// The common level sliders and their mutes (placed in the header).
std::span<const Entry> Common();
// Page p's group areas.
std::span<const Group> Groups(int page);

// The full tag text of one control of an entry (k-th of its row): "EQ,0,3",
// the entry's whole tag, or empty.
QString TagOf(const Entry &e, int k);

// Menu address of the k-th control of a row.
inline int MenuAddrOf(const Entry &e, int k) { return e.menuAddr < 0 ? -1 : e.menuAddr + k; }

} // namespace page_table
