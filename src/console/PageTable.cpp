/*
 * Describes the console's eight pages as constexpr tables of Entry values, one per control or
 * strip row. Each table is built by small helpers that fix a control kind and role and set the
 * fields that kind uses. Page hands out a page's entries, Common the header's three sliders and
 * their mutes, and Groups the titled areas drawn behind a page; page numbers outside 0 to 7 get
 * empty spans. TagOf turns an entry's role, menu kind and menu address into its tag text.
 */
#include "console/PageTable.h"

#include "controls/SkinIds.h"

namespace page_table {

namespace {

// A row of band strips (ScrollBarType 1, ValueType 15, MaxValue 360).
constexpr Entry Strips(int index, int kind, int menuAddr, double x, double y, int count,
                       double pitch, int labelId, int style = 0) {
    // One Entry describes a whole row covering control indices index to index + count - 1, spaced
    // pitch apart from x. Page 5's strips at 72 with count 7 fill 72 to 78, and its sources start
    // at 79; page 1's strips at 18 fill 18 to 32, just before slider 33.
    Entry e{Kind::Slider, index, "EQ", kind, menuAddr, x, y, count, pitch};
    e.scrollBarType = 1;
    e.valueType = 15;
    e.maxValue = 360;
    e.labelId = labelId;
    e.eqNormalStyle = style;
    return e;
}

// One slider of ScrollBarType 2 (or `type`), with its caption.
constexpr Entry Slider(int index, const char *role, int kind, int menuAddr, double x, double y,
                       int valueType, int maxValue, const char *label, int type = 2) {
    // Aggregate initialisation fills the leading fields in declaration order (control kind, index,
    // role, the kind and menu address arguments, then position); the other fields keep their
    // defaults until set here.
    Entry e{Kind::Slider, index, role, kind, menuAddr, x, y};
    e.scrollBarType = type;
    e.valueType = valueType;
    e.maxValue = maxValue;
    e.label = label;
    return e;
}

// A level slider whose mute rides in its value.
constexpr Entry Level(int index, int kind, int menuAddr, double x, double y, const char *label) {
    Entry e = Slider(index, "Group", kind, menuAddr, x, y, 10, 150, label);
    // A Level is a Group-role slider with value type 10 and maximum 150; it differs from a plain
    // Slider only in hScrollSize 3.
    e.hScrollSize = 3;
    return e;
}

// A channel level coloured by a separate mute switch.
constexpr Entry MutedBy(Entry e, int muteAddr) {
    // Takes the entry by value and returns the changed copy, so it can wrap a Slider call inside a
    // constexpr table.
    e.muteRAMindex = muteAddr;
    return e;
}

// An inactive slider: bound and refreshed, never seen.
constexpr Entry Inactive(int index, int kind, int menuAddr, int valueType, int maxValue,
                         int type = 2) {
    // Inactive entries sit at kOffPanel with no label and tVisible false. They keep a role, menu
    // kind and address, so TagOf still builds a tag for them.
    Entry e = Slider(index, "Group", kind, menuAddr, kOffPanel, 0, valueType, maxValue, nullptr,
                     type);
    e.tVisible = false;
    return e;
}

constexpr Entry Combo(int index, int kind, int menuAddr, double x, double y, int showType,
                      const char *feature, const char *label) {
    Entry e{Kind::Combo, index, "EQT", kind, menuAddr, x, y};
    e.showType = showType;
    e.specialFeature = feature;
    e.label = label;
    return e;
}

constexpr Entry Switch(int index, int kind, int menuAddr, double x, double y, const char *images,
                       const char *label = nullptr) {
    Entry e{Kind::Switch, index, "Group", kind, menuAddr, x, y};
    e.images = images;
    e.label = label;
    return e;
}

constexpr Entry ChannelMute(int index, double x, double y, const char *tag) {
    // With no role and menu kind -1 the tag would be empty, so each channel mute carries a fixed
    // tag that TagOf returns as it stands.
    Entry e{Kind::ChannelMute, index, nullptr, -1, -1, x, y};
    e.images = "117,118";
    e.tag = tag;
    return e;
}

// One button of the music page's input selector (menu address 23).
constexpr Entry InputButton(int index, double x, double y, const char *images) {
    // The three buttons share menu kind 0 and menu address 23 and differ only in index, position
    // and images.
    Entry e{Kind::InputSel, index, "Group", 0, 23, x, y};
    e.images = images;
    return e;
}

constexpr Entry Selector(Kind kind, int index, double x, double y, const char *images,
                         int fixedAddr, const char *label) {
    // Selectors have no role and menu kind -1, so TagOf returns an empty string for them. They
    // carry fixedAddr instead, which is -1 for the effects page's EQ group buttons.
    Entry e{kind, index, nullptr, -1, -1, x, y};
    e.images = images;
    e.fixedAddr = fixedAddr;
    e.label = label;
    return e;
}

// Pages 0, 1 and 2 share the compressor row under their strips.
constexpr double kCompX[4] = {12, 190, 378, 552};

// Pages 4, 5 and 6 share the right-hand columns and the bottom row.
constexpr double kColE = 536, kColF = 702, kMuteX = 858;
// The rows are 42 apart. TAV_SOURCES puts the four source levels of pages 4 to 6 in column kColE
// on these rows, at menu addresses 0 to 3 and indices first to first + 3.
constexpr double kRow[4] = {20, 62, 104, 146};
constexpr double kBottomTall = 212, kBottomRatio = 225, kBottomAttack = 222;

// The sources of an output page (menu addresses 0 ... 3).
#define TAV_SOURCES(first, kind)                                                                  \
    Level(first, kind, 0, kColE, kRow[0], "音乐"), Level(first + 1, kind, 1, kColE, kRow[1], "话筒"), \
        Level(first + 2, kind, 2, kColE, kRow[2], "回声"),                                       \
        Level(first + 3, kind, 3, kColE, kRow[3], "混响")

constexpr Entry kPage0[] = {
    Strips(3, 0, 0, 42, 8.8, 15, 50.33, skin::LabelMusicL),
    Slider(172, "EQF", 0, 15, 800, 30, 13, 148, "高通"),
    Slider(173, "EQF", 0, 16, 800, 86, 16, 64, "低通"),
    Slider(174, "Group", 0, 17, kCompX[0], 219, 2, 400, "启动电平"),
    Slider(175, "Group", 0, 18, kCompX[1], 222, 3, 180, "压缩比例"),
    Slider(176, "Group", 0, 19, kCompX[2], 219, 4, 199, "启动时间"),
    Slider(177, "Group", 0, 20, kCompX[3], 210, 5, 199, "释放"),
    InputButton(0, 738, 222, "250,251"),
    InputButton(1, 798, 222, "252,253"),
    InputButton(2, 858, 222, "254,255"),
};

// Pages 1 and 2: the microphone channels.
#define TAV_MIC_PAGE(kind, stripFirst, hp, others, level)                                        \
    Strips(stripFirst, kind, 1, 42, 8.8, 15, 50.33, skin::LabelMic),                              \
        Slider(hp, "EQF", kind, 0, 800, 30, 13, 148, "高通"),                                    \
        Slider(others, "Group", kind, 16, kCompX[0], 219, 2, 400, "启动电平"),                   \
        Slider(others + 1, "Group", kind, 17, kCompX[1], 222, 3, 180, "压缩比例"),               \
        Slider(others + 2, "Group", kind, 18, kCompX[2], 219, 4, 199, "启动时间"),               \
        Slider(others + 3, "Group", kind, 19, kCompX[3], 210, 5, 199, "释放"), level

// Page 1 uses this off-panel level at menu address 20; page 2 instead passes a visible Level at
// the same address as the last argument of TAV_MIC_PAGE.
constexpr Entry MicLevelInactive(int index, int kind) {
    Entry e = Level(index, kind, 20, kOffPanel, 0, nullptr);
    e.tVisible = false;
    return e;
}

constexpr const char *kFbxImages[4] = {"256,257", "258,259", "260,261", "262,263"};
// Four buttons 58 pixels apart, shared by the selector rows of pages 1 and 2.
constexpr double kFbxX[4] = {716, 774, 832, 890};

// TAV_MIC_PAGE(1, 18, 33, 178, ...) expands to strips 18 to 32 on menu address 1, slider 33 at
// address 0, sliders 178 to 181 at addresses 16 to 19, and level 182. The four Fbx selectors share
// one fixedAddr.
constexpr Entry kPage1[] = {
    TAV_MIC_PAGE(1, 18, 33, 178, MicLevelInactive(182, 1)),
    Selector(Kind::Fbx, 0, kFbxX[0], 222, kFbxImages[0], 2572, nullptr),
    Selector(Kind::Fbx, 1, kFbxX[1], 222, kFbxImages[1], 2572, nullptr),
    Selector(Kind::Fbx, 2, kFbxX[2], 222, kFbxImages[2], 2572, nullptr),
    Selector(Kind::Fbx, 3, kFbxX[3], 222, kFbxImages[3], 2572, nullptr),
};

// Same layout with strips 35 to 49, slider 34, sliders 183 to 186 and a visible level 187; the
// Fbx2 selectors share a fixedAddr of their own.
constexpr Entry kPage2[] = {
    TAV_MIC_PAGE(2, 35, 34, 183, Level(187, 2, 20, 800, 96, "音量")),
    Selector(Kind::Fbx2, 0, kFbxX[0], 222, kFbxImages[0], 2573, nullptr),
    Selector(Kind::Fbx2, 1, kFbxX[1], 222, kFbxImages[1], 2573, nullptr),
    Selector(Kind::Fbx2, 2, kFbxX[2], 222, kFbxImages[2], 2573, nullptr),
    Selector(Kind::Fbx2, 3, kFbxX[3], 222, kFbxImages[3], 2573, nullptr),
};

// The effects page. Its strips form three groups of five on one row;
// PlaceEffectEqGroup moves the groups that are not on show off the panel.
constexpr double kEffStripX = 38, kEffStripY = 820.0 / 15, kEffPitch = 754.0 / 15;
constexpr double kEchoA = 310, kEchoB = 470, kRevC = 642, kLevD = 801;
constexpr double kEffRow[4] = {24, 68, 112, 156};

// The three strip rows share one position and menu kind 3 but use menu addresses 8, 26 and 31,
// with indices 157 to 161, 162 to 166 and 167 to 171. kEffStripY is 820 / 15, about 54.67, and
// kEffPitch is 754 / 15, about 50.27.
constexpr Entry kPage3[] = {
    Strips(157, 3, 8, kEffStripX, kEffStripY, 5, kEffPitch, skin::LabelEchoL),
    Strips(162, 3, 26, kEffStripX, kEffStripY, 5, kEffPitch, skin::LabelReverbR),
    Strips(167, 3, 31, kEffStripX, kEffStripY, 5, kEffPitch, skin::LabelMusicL),
    Selector(Kind::EqGroup, 0, 38, 26, "201,202", -1, nullptr),
    Selector(Kind::EqGroup, 1, 106, 26, "203,204", -1, nullptr),
    Selector(Kind::EqGroup, 2, 174, 26, "205,206", -1, nullptr),
    // Echo.
    Slider(126, "Group", 3, 0, kEchoA, kEffRow[0], 0, 60, "预延时"),
    Slider(127, "Group", 3, 1, kEchoA, kEffRow[1], 0, 260, "延时"),
    Slider(128, "Group", 3, 2, kEchoA, kEffRow[2], 7, 89, "次数"),
    Slider(129, "Group", 3, 3, kEchoA, kEffRow[3], 6, 62, "阻尼"),
    Slider(130, "Group", 3, 4, kEchoB, kEffRow[0], 0, 50, "右预延时"),
    Inactive(131, 3, 4, 0, 50),
    Slider(132, "Group", 3, 5, kEchoB, kEffRow[1], 8, 100, "右延时"),
    Slider(133, "EQF", 3, 6, kEchoB, kEffRow[2], 1, 147, "低切"),
    Slider(134, "EQF", 3, 7, kEchoB, kEffRow[3], 6, 62, "高切"),
    // Reverb: the four sliders the reverb-mode presets set are 135, 140, 138, 139.
    Slider(135, "EQF", 3, 13, kRevC, kEffRow[0], 1, 147, "低切"),
    Slider(140, "EQF", 3, 14, kRevC, kEffRow[1], 6, 62, "高切"),
    Slider(139, "Group", 3, 16, kRevC, kEffRow[2], 0, 80, "预延时"),
    Slider(138, "Group", 3, 20, kRevC, kEffRow[3], 14, 900, "时间"),
    Inactive(136, 3, 15, 6, 14000),
    Inactive(137, 3, 17, 0, 250),
    Inactive(141, 3, 18, 6, 14000),
    Inactive(142, 3, 19, 0, 250),
    Inactive(143, 3, 21, 6, 14000),
    Inactive(144, 3, 22, 9, 50, 6),
    Inactive(145, 3, 23, 7, 89, 6),
    Inactive(146, 3, 24, 0, 80),
    Inactive(147, 3, 25, 0, 80),
    Inactive(148, 3, 36, 10, 150, 7),
    Inactive(149, 3, 37, 10, 150, 7),
    // Effect levels.
    Level(150, 3, 38, kLevD, 20, "效果"),
    Level(151, 3, 39, kLevD, 60, "直达"),
    Level(152, 3, 40, kLevD, 122, "效果"),
    Level(153, 3, 41, kLevD, 162, "直达"),
    Combo(5, 3, 42, 396, 218, 3, "RevSelect", "混响模式"),
};

// Ten strips 50 to 59 and sources 60 to 63 come first. They are followed by channel levels 64 and
// 65, each coloured by a mute address set through MutedBy, with its ChannelMute switch 14 pixels
// lower on the same row.
constexpr Entry kPage4[] = {
    Strips(50, 4, 8, 460.0 / 15, 14, 10, 753.0 / 15, skin::LabelMusicL),
    TAV_SOURCES(60, 4),
    MutedBy(Slider(64, "Group", 4, 4, kColF, kRow[0], 0, 80, "左声道"), 2576),
    MutedBy(Slider(65, "Group", 4, 5, kColF, kRow[1], 0, 80, "右声道"), 2577),
    ChannelMute(0, kMuteX, kRow[0] + 14, "&HA10"),
    ChannelMute(1, kMuteX, kRow[1] + 14, "&HA11"),
    Slider(71, "Group", 4, 22, kColF, kRow[2], 11, 100, "左延时"),
    Slider(124, "Group", 4, 23, kColF, kRow[3], 11, 100, "右延时"),
    Combo(0, 4, 6, 10, 192, 7, "10", nullptr),
    Slider(66, "EQF", 4, 7, 6, 213, 13, 148, "高通"),
    Slider(67, "Group", 4, 18, 190, kBottomTall, 12, 400, "阈值"),
    Slider(68, "Group", 4, 19, 372, kBottomRatio, 3, 180, "压缩比例"),
    Slider(69, "Group", 4, 20, 584, kBottomAttack, 4, 199, "启动时间"),
    Slider(70, "Group", 4, 21, 790, kBottomTall, 5, 199, "释放"),
    Inactive(125, 4, 24, 10, 150, 7),
};

// Laid out as page 4, but with seven strips 72 to 78 starting at x 1570 / 15, about 104.67, and
// spaced 760 / 15, about 50.67, apart.
constexpr Entry kPage5[] = {
    Strips(72, 5, 8, 1570.0 / 15, 12, 7, 760.0 / 15, skin::LabelMusicL),
    TAV_SOURCES(79, 5),
    MutedBy(Slider(83, "Group", 5, 4, kColF, kRow[0], 0, 80, "左声道"), 2578),
    MutedBy(Slider(84, "Group", 5, 5, kColF, kRow[1], 0, 80, "右声道"), 2579),
    ChannelMute(2, kMuteX, kRow[0] + 14, "&HA12"),
    ChannelMute(3, kMuteX, kRow[1] + 14, "&HA13"),
    Slider(90, "Group", 5, 19, kColF, kRow[2], 11, 100, "左延时"),
    Slider(188, "Group", 5, 20, kColF, kRow[3], 11, 100, "右延时"),
    Combo(1, 5, 6, 10, 192, 7, "7", nullptr),
    Slider(85, "EQF", 5, 7, 6, 213, 13, 148, "高通"),
    Slider(86, "Group", 5, 15, 190, kBottomTall, 12, 400, "阈值"),
    Slider(87, "Group", 5, 16, 372, kBottomRatio, 3, 180, "压缩比例"),
    Slider(88, "Group", 5, 17, 584, kBottomAttack, 4, 199, "启动时间"),
    Slider(89, "Group", 5, 18, 790, kBottomTall, 5, 199, "释放"),
    Inactive(189, 5, 21, 10, 150, 7),
};

// Page 6 puts its strips on menu address 7 rather than 8. It has a single channel level, 102, with
// one mute, and a combo where a third-row slider would sit.
constexpr Entry kPage6[] = {
    Strips(91, 6, 7, 1570.0 / 15, 12, 7, 760.0 / 15, skin::LabelMusicL),
    TAV_SOURCES(98, 6),
    MutedBy(Slider(102, "Group", 6, 4, kColF, kRow[0], 0, 80, "中置"), 2580),
    ChannelMute(4, kMuteX, kRow[0] + 14, "&HA14"),
    Slider(154, "Group", 6, 18, kColF, kRow[1], 11, 200, "延时"),
    Combo(3, 6, 20, kColF + 6, 108, 0, "8", nullptr),
    Slider(156, "EQF", 6, 21, kColF, kRow[3], 1, 361, "低通"),
    Combo(2, 6, 5, 10, 192, 0, "7", nullptr),
    Slider(103, "EQF", 6, 6, 6, 213, 13, 148, "高通"),
    Slider(104, "Group", 6, 14, 190, kBottomTall, 12, 400, "阈值"),
    Slider(105, "Group", 6, 15, 372, kBottomRatio, 3, 180, "压缩比例"),
    Slider(106, "Group", 6, 16, 584, kBottomAttack, 4, 199, "启动时间"),
    Slider(107, "Group", 6, 17, 790, kBottomTall, 5, 199, "释放"),
    Inactive(155, 6, 19, 10, 150, 7),
};

constexpr double kSubA = 308, kSubB = 476, kSubC = 640, kSubD = 836;

// The strips use style 1 and indices 108 to 112, starting at x 48 (720 / 15) and y about 23.33.
// The five unlabelled switches list indices 3, 4, 6, 5, 7 from top to bottom, so index order is
// not screen order.
constexpr Entry kPage7[] = {
    Strips(108, 7, 11, 720.0 / 15, 350.0 / 15, 5, 763.0 / 15, skin::LabelMusicL, 1),
    Level(113, 7, 0, kSubA, 22, "音乐"),
    Level(114, 7, 1, kSubA, 64, "话筒"),
    Inactive(115, 7, 2, 10, 150, 7),
    MutedBy(Slider(116, "Group", 7, 3, kSubA, 106, 0, 80, "超低音"), 2581),
    ChannelMute(5, kSubA + 110, 150, "&HA15"),
    Slider(123, "Group", 7, 20, kSubA, 190, 11, 200, "延时"),
    Combo(4, 7, 7, kSubB + 6, 24, 0, "5", nullptr),
    Slider(117, "EQF", 7, 8, kSubB, 50, 13, 146, "高通"),
    Combo(6, 7, 9, kSubB + 6, 110, 0, "6", nullptr),
    Slider(118, "EQF", 7, 10, kSubB, 136, 1, 145, "低通"),
    Switch(2, 7, 6, kSubB + 60, 200, "145,146", "相位"),
    Slider(119, "Group", 7, 16, kSubC, 22, 12, 400, "阈值"),
    Slider(120, "Group", 7, 17, kSubC, 79, 3, 180, "压缩比例"),
    Slider(121, "Group", 7, 18, kSubC, 130, 4, 199, "启动时间"),
    Slider(122, "Group", 7, 19, kSubC, 190, 5, 199, "释放"),
    Switch(3, 7, 21, kSubD + 24, 26, "183,184"),
    Switch(4, 7, 22, kSubD + 24, 50, "185,186"),
    Switch(6, 7, 23, kSubD + 24, 74, "187,188"),
    Switch(5, 7, 24, kSubD + 24, 98, "189,190"),
    Switch(7, 7, 25, kSubD + 24, 122, "191,192"),
    Switch(0, 7, 4, kSubD + 60, 156, "142,143", "开关1"),
    Switch(1, 7, 5, kSubD + 60, 182, "142,143", "开关2"),
};

// Header blocks: caption, mute, slider.
constexpr double kCommonX = 232, kCommonPitch = 230;

constexpr Entry CommonSlider(int i) {
    // x is 232 + 230 * i + 44, which gives 276, 506 and 736 for i = 0 to 2. Each slider uses menu
    // kind 10 and menu address i, and its muteRAMindex equals the fixedAddr of the CommonMute with
    // the same i, which is placed 16 pixels further left.
    Entry e = Slider(i, "Common", 10, i, kCommonX + kCommonPitch * i + 44, 4, 0, 60, nullptr, 6);
    e.muteRAMindex = 2593 + i;
    return e;
}

constexpr Entry CommonMute(int i) {
    return Selector(Kind::CommonMute, i, kCommonX + kCommonPitch * i + 28, 13, "114,115",
                    2593 + i, nullptr);
}

constexpr Entry kCommon[] = {CommonSlider(0), CommonSlider(1), CommonSlider(2),
                             CommonMute(0),   CommonMute(1),   CommonMute(2)};

// The four numbers line up as left, top, width and height: the right-most group on each page ends
// at x 953 (796 + 157, 302 + 651, 696 + 257, 832 + 121). The effects page's last area has no
// title.
constexpr Group kGroups0[] = {{796, 4, 157, 186, "滤波器"}, {722, 194, 231, 56, "输入选择"}};
constexpr Group kGroups12[] = {{796, 4, 157, 186, "话筒设置"}, {708, 194, 245, 56, "反馈抑制"}};
constexpr Group kGroups3[] = {{6, 4, 290, 245, "效果均衡"},   {302, 4, 330, 202, "回声"},
                              {636, 4, 160, 202, "混响"},     {797, 4, 156, 100, "回声音量"},
                              {797, 106, 156, 100, "混响音量"}, {302, 210, 651, 39, nullptr}};
constexpr Group kGroups456[] = {{530, 2, 162, 188, "通道音量"}, {696, 2, 257, 188, "输出设置"}};
constexpr Group kGroups7[] = {{302, 4, 164, 245, "通道音量"},
                              {470, 4, 164, 245, "滤波器"},
                              {636, 4, 194, 245, "压缩器"},
                              {832, 4, 121, 245, "控制对象"}};

} // namespace

// Any page outside 0 to 7 gives an empty span, so callers see no entries.
std::span<const Entry> Page(int page) {
    switch (page) {
    case 0: return kPage0;
    case 1: return kPage1;
    case 2: return kPage2;
    case 3: return kPage3;
    case 4: return kPage4;
    case 5: return kPage5;
    case 6: return kPage6;
    case 7: return kPage7;
    default: return {};
    }
}

std::span<const Entry> Common() { return kCommon; }

// Pages 1 and 2 share one list, as do pages 4, 5 and 6.
std::span<const Group> Groups(int page) {
    switch (page) {
    case 0: return kGroups0;
    case 1:
    case 2: return kGroups12;
    case 3: return kGroups3;
    case 4:
    case 5:
    case 6: return kGroups456;
    case 7: return kGroups7;
    default: return {};
    }
}

// A fixed tag wins. Otherwise an entry without a role or with a negative menu kind gets no tag,
// and any other entry joins role, menu kind and the menu address that MenuAddrOf gives for k with
// commas; slider 172 on page 0 starts with "EQF,0,".
QString TagOf(const Entry &e, int k) {
    if (e.tag) return QString::fromLatin1(e.tag);
    if (!e.role || e.menuKind < 0) return {};
    return QStringLiteral("%1,%2,%3")
        .arg(QLatin1String(e.role))
        .arg(e.menuKind)
        .arg(MenuAddrOf(e, k));
}

} // namespace page_table
