#pragma once

// What each skin id shows, and its size in pixels (width x height). The
// controls and windows refer to images by these numbers; the pixels are
// drawn by tools/skingen. Pairs "off, on" are in value order for the flag
// button's image list (image k is shown for value k).
namespace skin {
enum : int {
    // --- Value readouts: dark inset boxes the value text is drawn on.
    ValueBoxSmall = 101, // 24 x 14   common level sliders (type 6)
    ValueBox = 269,      // 30 x 15   faders, level sliders
    ValueBoxKnob = 382,  // 32 x 15   knob, frequency and time sliders
    ValueBoxMid = 138,   // 40 x 15   compact horizontal slider
    ValueBoxWide = 139,  // 56 x 15   compact slider; box in the right 44
    ValueBoxLong = 380,  // 60 x 15   spare long readout

    // --- Vertical fader (slider types 0 and 8). 103 is aligned with 104.
    FaderThumb = 102,       // 18 x 22
    FaderThumbLit = 270,    // 18 x 22   highlighted (focused band)
    FaderThumbGreyed = 107, // 18 x 22
    FaderFill = 103,        // 74 x 158  lit groove
    FaderBack = 104,        // 74 x 158
    FaderMuteOff = 114,     // 13 x 10   mute button, sound on
    FaderMuteOn = 115,      // 13 x 10   muted
    FaderMutePressed = 116, // 13 x 10   held down
    KnobScale = 157,        // 127 x 127 scale ring behind the knob (static)
    Knob = 182,             // 127 x 127 rotary knob, turns about its centre
    KnobGreyed = 379,       // 127 x 127

    // --- Labels of strips and recording faders: coloured caps, 24 x 8.
    // 105 is also the default cap of a band strip. The recording window
    // names 105 ... 111 as fader labels, but 107 and 108 are the greyed
    // thumbs; faders do not draw labels, so only the strips' 105 shows.
    LabelMusicL = 105,
    LabelReverbR = 106,
    LabelEchoL = 109,
    LabelMic = 110,
    LabelMusicR = 111,

    // --- Equaliser band strip, style 0 (43 x 178) and style 1 (43 x 224).
    // Fills are the background with the groove lit, drawn below the thumb.
    StripFill = 112,
    StripBack = 113,
    StripFillOff = 272,   // band off or greyed
    StripFillDance = 276, // dancing program
    StripSelected = 373,  // selection glow
    StripBackTall = 374,
    StripFillTall = 375,
    StripFillDanceTall = 376,
    StripFillOffTall = 377,
    StripSelectedTall = 378,
    ShapePeakOn = 129, // 16 x 18  band shape buttons: peaking, low shelf, high shelf
    ShapePeakOff = 130,
    ShapeLowShelfOn = 131,
    ShapeLowShelfOff = 132,
    ShapeHighShelfOn = 133,
    ShapeHighShelfOff = 134,
    ShapePeakGreyed = 300,
    ShapeLowShelfGreyed = 301,
    ShapeHighShelfGreyed = 302,
    BandOn = 294,  // 24 x 10  band on/off switch
    BandOff = 295, // 24 x 10

    // --- Horizontal sliders. Fills match their track image.
    HThumb = 137,       // 15 x 22
    HThumbGreyed = 108, // 15 x 22
    TrackTall = 135,    // 150 x 40  readout above the groove
    TrackTallFill = 136,
    TrackTallGreyed = 271,
    TrackTallDance = 275,
    Track = 140, // 136 x 26
    TrackFill = 141,
    TrackGreyed = 273,
    TrackDance = 277,
    TrackLong = 220, // 182 x 28  common level sliders
    TrackLongFill = 221,
    TrackLongMuted = 274,

    // --- Flag buttons.
    SwitchOff = 142,   // 44 x 20  two-position switch, left = off
    SwitchOn = 143,    //          right = on
    PhaseNormal = 145, // 60 x 20  two-position switch 0° | 180°
    PhaseInverted = 146,
    ChannelMuteOff = 117, // 40 x 20  "静音"
    ChannelMuteOn = 118,
    SingOff = 119, // 36 x 20  "唱歌"
    SingOn = 120,
    DanceOff = 121, // 36 x 20  "跳舞"
    DanceOn = 122,
    AutoCtlManualOff = 123, // 36 x 20  "手动" (subwoofer auto control off)
    AutoCtlManualOn = 124,
    AutoCtlAutoOff = 125, // 36 x 20  "自动" (subwoofer auto control on)
    AutoCtlAutoOn = 126,
    ResetUp = 127, // 50 x 20  "复位", push
    ResetDown = 128,
    ModeCopyUp = 147, // 66 x 20  "唱跳复制", push
    ModeCopyDown = 148,
    UndoUp = 153, // 50 x 20  "撤销", push
    UndoDown = 154,
    RedoUp = 155, // 50 x 20  "重做", push
    RedoDown = 156,
    BypassOff = 176, // 50 x 20  "直通", toggle
    BypassOn = 177,
    MicCopyUp = 178, // 66 x 20  "话筒复制", push
    MicCopyDown = 179,
    ExitUp = 180, // 22 x 20
    ExitDown = 181,
    MinimiseUp = 195, // 22 x 20
    MinimiseDown = 196,
    TargetMusicOff = 183, // 66 x 20  subwoofer auto-control targets,
    TargetMusicOn = 184,  //          LED + name, toggles
    TargetMainOff = 185,
    TargetMainOn = 186,
    TargetAuxOff = 187,
    TargetAuxOn = 188,
    TargetCentreOff = 189,
    TargetCentreOn = 190,
    TargetSubOff = 191,
    TargetSubOn = 192,
    SubAutoControlOff = 193, // 120 x 20 "超低音自动控制", toggle
    SubAutoControlOn = 194,
    TitlePlate = 197,      // 220 x 26 drag handle with the program name
    LinkOffline = 198,     // 88 x 20  link indicator: searching
    LinkOnline = 199,      //          online
    LinkSwitchedOff = 200, //          switched off by the user
    EqGroupEchoOff = 201,  // 66 x 20  effects page EQ groups
    EqGroupEchoOn = 202,
    EqGroupReverbOff = 203,
    EqGroupReverbOn = 204,
    EqGroupEffectOff = 205,
    EqGroupEffectOn = 206,
    KeyShiftFirst = 239, // 80 x 20  "Key: -5" ... "Key: +5", 11 images
    KeyShiftZero = 244,
    KeyShiftLast = 249,
    InputOneOff = 250, // 56 x 20  music input selector "输入1" ... "输入3"
    InputOneOn = 251,
    InputTwoOff = 252,
    InputTwoOn = 253,
    InputThreeOff = 254,
    InputThreeOn = 255,
    FbxFirst = 256,       // 56 x 20  four-way selector, off/on pairs
    FbxLast = 263,        //          "FBX 关", "FBX 1", "FBX 2", "FBX 3"
    EffectSettings = 312, // 66 x 20  "专业设置"
    EffectSettingsDisabled = 317,
    StoreBUp = 395, // 50 x 20  "存为B", push (A/B comparison)
    StoreBDown = 396,
    AbIdle = 397,  // 56 x 20  "A/B": no comparison (the button is disabled)
    AbLiveA = 398, //          A live, B live: the switch is its indicator
    AbLiveB = 399,
    DiffUp = 400, // 50 x 20  "差异", push
    DiffDown = 401,

    // Page tabs, 96 x 28, off/on pairs (page 0 ... 7; 172/173 the
    // recording window button styled as a tab).
    TabMusicOff = 158,
    TabMusicOn = 159,
    TabMic12Off = 160,
    TabMic12On = 161,
    TabMic3Off = 162,
    TabMic3On = 163,
    TabEffectsOff = 164,
    TabEffectsOn = 165,
    TabMainOff = 166,
    TabMainOn = 167,
    TabCentreOff = 168,
    TabCentreOn = 169,
    TabAuxOff = 170,
    TabAuxOn = 171,
    TabRecordOff = 172,
    TabRecordOn = 173,
    TabSubOff = 174,
    TabSubOn = 175,

    // Blank buttons for commands the set has no picture for (normal, lit,
    // pressed, disabled); hosts draw their caption on top.
    Blank36First = 216, // 36 x 20, 216 ... 219
    Blank66First = 264, // 66 x 20, 264 ... 267
    Blank50First = 296, // 50 x 20, 296 ... 299

    // Indicator LEDs, 12 x 12.
    LedOff = 149,
    LedGreen = 207,
    LedAmber = 208,
    LedRed = 209,

    // --- Combo box (138 x 21 or 87 x 20).
    ComboFrame = 150,        // 138 x 21
    ComboArrow = 151,        // 12 x 10 at (121, 5)
    ComboArrowPressed = 152, // 12 x 10 at (121, 7)
    ComboArrowSmall = 227,   // 10 x 8 at (74, 6)
    ComboArrowSmallPressed = 228,
    ComboDisabled = 316,   // 138 x 21 overlay
    ReverbModePlate = 144, // 82 x 20 at (5, 0)
    FilterFaceFirst = 210, // 112 x 13 at (6, 6): LinkWitz 48dB ... ButterWorth 24dB (210 ... 215)
    ButterworthFaceFirst = 224, // 112 x 13: ButterWorth 12dB, 24dB
    ModeFaceFirst = 229,        // 87 x 20: "模式1" ... "模式10" (229 ... 238)
    ReverbFaceFirst = 318,      // 62 x 13 at (11, 4): "用户定义" ... "人声" (318 ... 322)
    SaveModeFaceFirst = 363,    // 87 x 20: "自动", "手动"
    ExciterFaceFirst = 365,     // 87 x 20: "关", "1", "2", "3"
    GainFaceFirst = 369,        // 87 x 20: "-6dB" ... "+3dB"
    ArrowUpSmall = 323,         // 10 x 8
    ArrowUpSmallPressed = 324,

    // --- Curve plot.
    PlotBackground = 303,      // 1006 x 154, stretched to the plot
    BypassOverlay = 226,       // 200 x 40
    PlotLockedOverlay = 361,   // 200 x 40  subwoofer auto control holds the plot
    MarkerDisabled = 279,      // 12 x 12
    MarkerSelectedFirst = 325, // 32 x 32, 17 curve colours (325 ... 341)
    MarkerFirst = 342,         // 16 x 16, 17 curve colours (342 ... 358)
    LegendSwatch = 359,        // 16 x 4
    Crosshair = 360,           // 9 x 9
    OffBadge = 362,            // 28 x 12 "OFF"

    // --- Window pieces.
    PagePanel = 304,          // 959 x 253 page backdrop
    BottomBar = 305,          // 955 x 25
    HeaderBar = 306,          // 970 x 66
    SetWindowBack = 307,      // 740 x 239 power-on settings
    EffectWindowBack = 308,   // 750 x 239 effect settings
    RecWindowBack = 309,      // 1040 x 630 recording levels
    LabelReverbSpace = 310,   // 28 x 30 "混响" over "空间"
    LabelReverbDensity = 311, // 28 x 30 "混响" over "密度"
    ModeDisplay = 313,        // 88 x 20 blank readout for the mode number or status
    HintPlate = 314,          // 160 x 22 blank hint plate
    EntryBox = 315,           // 38 x 14 background of a strip's typed entry
    DividerV = 222,           // 2 x 180
    DividerH = 223,           // 180 x 2
    PanelTile = 268,          // 128 x 128 seamless brushed tile
    ResizeGrip = 278,         // 12 x 12
    CaptionPlate = 381,       // 110 x 18 blank section caption
    SectionFirst = 280,       // 110 x 18 section captions (280 ... 293), see below
    SectionLast = 293,
    CaptionMusic = 383, // 40 x 20 captions of the common level sliders
    CaptionMic = 384,
    CaptionEffect = 385,
    BadgeLeft = 386,  // 14 x 14 "L"
    BadgeRight = 387, // 14 x 14 "R"
    UnitDb = 388,     // 20 x 12 "dB", "ms", "Hz", "%"
    UnitMs = 389,
    UnitHz = 390,
    UnitPercent = 391,
    BadgeEq = 392,     // 20 x 12 "EQ"
    CaptionMode = 393, // 40 x 20 "模式"
    AppIcon = 394,     // 64 x 64
};

// Section captions 280 ... 293 in order: "压缩器", "高通滤波器", "低通滤波器",
// "均衡器", "延时", "通道音量", "回声", "混响", "输入选择", "控制对象",
// "超低音相位", "话筒设置", "输出设置", "效果均衡".
} // namespace skin
