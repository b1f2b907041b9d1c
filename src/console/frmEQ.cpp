/*
 * Builds the console window from the page tables and ties each control to a parameter address.
 * LoadConsole fixes the build order. The model's defaults come first, then the frame buttons, the
 * plot and the header, then every page and common control. Next come the addresses read back from
 * each control's tag, then the names and panel captions, and last the link wiring. The constructor
 * then adds the editor, the A/B bar and the plot's context menu, which all need the finished
 * controls. The accessors at the end give out the control arrays by index and return null outside
 * them.
 */
#include "console/frmEQ.h"

#include "console/AbCompareBar.h"
#include "console/ConsoleEditor.h"
#include "console/ConsoleServices.h"
#include "console/CurveMenu.h"
#include "console/PagePanel.h"
#include "controls/C_ProgressBar.h"
#include "controls/MBtnFlag.h"
#include "controls/MComboBox.h"
#include "controls/MScrollBar.h"
#include "controls/SkinIds.h"
#include "controls/SkinSet.h"
#include "link/DeviceLink.h"
#include "model/Conversions.h"
#include "model/MenuCatalogue.h"
#include "model/ParamModel.h"
#include "plot/CurvePlot.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPalette>
#include <QScreen>

#include <cmath>

using page_table::Entry;
using page_table::Kind;

namespace {

// Dynamic property that holds each control's tag string; AssignControlAddrs reads it back to find
// the control's address.
const char *const kTagProperty = "Tag";

// Rounds to the nearest pixel (halves away from zero), so a twip value divided by 15 such as 1000
// / 15 = 66.67 becomes 67.
int Px(double v) { return int(std::lround(v)); }

// Captions of the controls that the catalogue does not name.
const char *const kPageNames[page_table::kPages] = {"音乐输入", "话筒1/2",  "话筒3",    "效果",
                                                    "主输出",   "辅助输出", "中置输出", "超低音"};
// One string of comma-separated image indexes per page tab, passed unchanged to SetPNGIndexStr and
// in the same order as kPageNames.
const char *const kTabImages[page_table::kPages] = {"158,159", "160,161", "162,163", "164,165",
                                                    "166,167", "170,171", "168,169", "174,175"};
// Names of the first three sliders (the common level sliders) and the captions drawn over them in
// the header.
const char *const kCommonNames[3] = {"音乐音量", "话筒音量", "效果音量"};
const char *const kCommonCaptions[3] = {"音乐", "话筒", "效果"};
const char *const kEqGroupNames[3] = {"回声均衡", "混响均衡", "效果均衡"};
const char *const kFbxNames[4] = {"FBX 关", "FBX 1", "FBX 2", "FBX 3"};
// Ordered like channelMutes_ and the kMutePage table in AssignControlAddrs, so index i names the
// same mute in all three.
const char *const kMuteNames[page_table::kChannelMuteCount] = {
    "左通道静音", "右通道静音", "辅助左通道静音", "辅助右通道静音", "中置通道静音", "超低音静音"};

// All captions in this file are UTF-8 literals, so every on-screen string goes through this.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Whether a slider of this value type draws its readout above the groove,
// leaving room for a caption at its top-left.
bool TallLayout(const Entry &e) {
    // Type 2 sliders only, and value types 2, 3 and 4 are excluded; BuildCaptions puts these
    // captions inside the control's top-left instead of above it.
    return e.scrollBarType == 2 && e.valueType != 2 && e.valueType != 3 && e.valueType != 4;
}

} // namespace

// Members are built in declaration order, so curves_ exists before edits_ takes it. The lambda
// keeps a reference to the link and asks Online() at each call, so edits always see the current
// connection.
frmEQ::frmEQ(ConsoleServices &services, QWidget *parent)
    : QWidget(parent), s_(services), sliderHost_(services.model), curves_(services.model),
      edits_(services.model, curves_, *this,
             [&link = services.device.Link()] { return link.Online(); }) {
    setObjectName(QStringLiteral("frmEQ"));
    setWindowTitle(QStringLiteral("Tavimora"));
    setAccessibleName(QStringLiteral("调音台"));
    setWindowFlag(Qt::FramelessWindowHint);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(kMinWidth, kMinHeight);
    // The pages keep their width in a wider window: the room beside them and
    // the margins round the plot are dark like the panels, not the desktop's grey.
    QPalette dark = palette();
    dark.setColor(QPalette::Window, PagePanel::Backdrop());
    setPalette(dark);
    setAutoFillBackground(true);
    // Must come before the editor, the A/B bar and the curve menu: these get the window with its
    // controls already built, and Picture1_ is created inside LoadConsole.
    LoadConsole();
    editor_ = std::make_unique<ConsoleEditor>(*this, services, edits_);
    // Takes the editor's history, so it must follow editor_.
    abBar_ = new AbCompareBar(*this, services, editor_->History());
    curveMenu_ = new CurveMenu(*this, services);
    curveMenu_->Menu()->addSeparator();
    // The curve menu gets the comparison's differences submenu after a separator, which is why
    // abBar_ is built first.
    curveMenu_->Menu()->addMenu(abBar_->DiffMenu());
    Picture1_->SetContextMenu(curveMenu_->Menu());
    StartEdgeTracking();
}

frmEQ::~frmEQ() {
    // Stopped first so the edge timer cannot fire into a window whose members are being destroyed.
    StopEdgeTracking();
    // The comparison writes back through the edit handlers' undo history,
    // which goes with editor_ before the children would.
    delete abBar_;
    // Qt drops a deleted child from its parent's list, so the QWidget destructor will not delete
    // the bar a second time.
    abBar_ = nullptr;
}

// Every MBtnFlag of the window is made here; the tag goes into kTagProperty, where
// AssignControlAddrs later reads it.
MBtnFlag *frmEQ::FlagButton(QWidget *parent, const QString &images, int actionType,
                            const QString &name, const QString &accessible, const QString &tag) {
    auto *b = new MBtnFlag(s_.skins, parent);
    b->SetActionType(actionType);
    b->SetPNGIndexStr(images);
    b->setObjectName(name);
    b->setAccessibleName(accessible);
    b->setProperty(kTagProperty, tag);
    return b;
}

// Example on a 1920 x 1080 screen: top = (2160 - 1600) / 15 = 37, w = 970 + 950 * 2 / 3 = 1603, h
// = 520 + 560 * 2 / 3 = 893, left offset 67. On a 1366 x 768 screen, top is 50 / 15, which rounds
// to 3.
void frmEQ::LoadConsole() {
    // Geometry: left 1000 twips, top 50 twips (or 2 x screen height - 1600
    // twips on screens over 800 pixels), two thirds of the extra room.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->geometry();
        const int top = avail.height() > 800 ? Px((2.0 * avail.height() - 1600) / 15) : Px(50.0 / 15);
        // Clamped at 0, so a screen smaller than the minimum still gets the minimum size, not
        // less.
        const int w = kMinWidth + std::max(0, (avail.width() - kMinWidth) * 2 / 3);
        const int h = kMinHeight + std::max(0, (avail.height() - kMinHeight) * 2 / 3);
        setGeometry(avail.left() + Px(1000.0 / 15), avail.top() + top, w, h);
    } else {
        resize(kMinWidth, kMinHeight);
    }
    // Qt lays out in device-independent pixels, so other display densities
    // scale the whole window without moving controls by hand.
    s_.model.BuildDefaults();
    BuildFrameControls();
    BuildPages();
    AssignControlAddrs();
    BuildCaptions();
    currentPage_ = 0;
    effectEqGroup_ = 0;
    WireLink();
    LayoutWindow();
    // Every page panel shares one rectangle, so showing only page 0 picks the page on show.
    for (int p = 0; p < page_table::kPages; ++p) pictureMode_[p]->setVisible(p == 0);
}

void frmEQ::BuildFrameControls() {
    Picture2_ = new PagePanel(s_.skins, skin::HeaderBar, this);
    Picture2_->setObjectName(QStringLiteral("Picture2"));
    Picture2_->setAccessibleName(U("标题栏"));
    // The window's eventFilter sees the title bar's events; with mouse tracking on, that includes
    // moves with no button held.
    Picture2_->installEventFilter(this);
    Picture2_->setMouseTracking(true);
    Picture4_ = new PagePanel(s_.skins, skin::BottomBar, this);
    Picture4_->setObjectName(QStringLiteral("Picture4"));
    Picture4_->setAccessibleName(U("命令栏"));

    const QString button = QStringLiteral("Button");
    MBtnFlag1_ = FlagButton(Picture2_, QString::number(skin::TitlePlate), MBtnFlag::ClickOnly,
                            QStringLiteral("MBtnFlag1"), QStringLiteral("Tavimora"), {});
    MBtnFlag1_->move(4, 5);
    // Only a left press on the title plate starts a drag, from the pointer's screen position at
    // that moment.
    connect(MBtnFlag1_, &MBtnFlag::MouseDown, this,
            [this](Qt::MouseButton b) {
                if (b == Qt::LeftButton) StartWindowDrag(QCursor::pos());
            });
    cmdMinForm_ = FlagButton(Picture2_, QStringLiteral("195,196"), MBtnFlag::Push,
                             QStringLiteral("cmdMinForm"), U("最小化"), button);
    connect(cmdMinForm_, &MBtnFlag::Edited, this, &frmEQ::minimiseRequested);
    cmdExit_ = FlagButton(Picture2_, QStringLiteral("180,181"), MBtnFlag::Push,
                          QStringLiteral("cmdExit"), U("退出"), button);
    connect(cmdExit_, &MBtnFlag::Edited, this, &frmEQ::exitRequested);

    for (int i = 0; i < page_table::kPages; ++i) {
        cmdPage_[i] = FlagButton(this, U(kTabImages[i]), MBtnFlag::ClickOnly,
                                 QStringLiteral("cmdPage_%1").arg(i), U(kPageNames[i]), button);
        // Tabs sit 98 pixels apart from x = 7; tab 7 is at 693, and the record button takes slot 8
        // at 791.
        cmdPage_[i]->move(7 + 98 * i, 38);
        connect(cmdPage_[i], &MBtnFlag::Edited, this, [this, i] { SelectPage(i); });
    }
    cmdRecordPage_ = FlagButton(this, QStringLiteral("172,173"), MBtnFlag::Push,
                                QStringLiteral("cmdRecordPage"), U("录音调节"), button);
    cmdRecordPage_->move(7 + 98 * 8, 38);
    // Qt calls slots in connection order, so the frame hears the request before the record window
    // opens.
    connect(cmdRecordPage_, &MBtnFlag::Edited, this, &frmEQ::recordPageRequested);
    connect(cmdRecordPage_, &MBtnFlag::Edited, this, &frmEQ::OpenRecordLevels);

    // The bottom bar: commands on the left, copies and bass state on the right.
    struct BarButton {
        MBtnFlag **slot;
        const char *images;
        int action;
        const char *name;
        const char *accessible;
        int x;
    };
    // The x values are the buttons' places in the bottom bar; all of them sit at y = 2.
    const BarButton left[] = {
        {&cmdReset_, "127,128", MBtnFlag::Push, "cmdReset", "复位", 4},
        {&cmdUndo_, "153,154", MBtnFlag::Push, "cmdUndo", "撤销", 58},
        {&cmdRedo_, "155,156", MBtnFlag::Push, "cmdRedo", "重做", 112},
        {&cmdByPass_, "176,177", MBtnFlag::Toggle, "cmdByPass", "直通", 166},
        {&cmdTone_, "239,240,241,242,243,244,245,246,247,248,249", MBtnFlag::ClickOnly, "cmdTone",
         "变调", 224},
        {&cmdConnectStatus_, "198,199,200", MBtnFlag::ClickOnly, "cmdConnectStatus", "连接状态",
         312},
        {&MBtnFlag2_, "312", MBtnFlag::Push, "MBtnFlag2", "专业设置", 408},
        {&MBtnFlag3_, "178,179", MBtnFlag::Push, "MBtnFlag3", "话筒复制", 0},
        {&cmdModeCopy_, "147,148", MBtnFlag::Push, "cmdModeCopy", "唱跳复制", 0},
    };
    for (const BarButton &b : left) {
        *b.slot = FlagButton(Picture4_, U(b.images), b.action, U(b.name), U(b.accessible), button);
        (*b.slot)->move(b.x, 2);
    }
    MBtnFlag2_->SetSpecialFeature(QStringLiteral("DisabledRefresh"));
    // Starts at 5, the middle of the eleven positions 0 ... 10 that the key-shift choice uses, one
    // position for each image index in its list.
    cmdTone_->SetValue(5);
    const char *bassImages[2] = {"119,120", "121,122"};
    const char *bassNames[2] = {"唱歌", "跳舞"};
    const char *autoImages[2] = {"123,124", "125,126"};
    const char *autoNames[2] = {"超低音手动", "超低音自动"};
    for (int k = 0; k < 2; ++k) {
        cmdBassMode_[k] = FlagButton(Picture4_, U(bassImages[k]), MBtnFlag::ClickOnly,
                                     QStringLiteral("cmdBassMode_%1").arg(k), U(bassNames[k]),
                                     button);
        cmdBassAutoControl2_[k] =
            FlagButton(Picture4_, U(autoImages[k]), MBtnFlag::ClickOnly,
                       QStringLiteral("cmdBassAutoControl2_%1").arg(k), U(autoNames[k]), button);
    }
    connect(cmdReset_, &MBtnFlag::Edited, this, &frmEQ::resetRequested);
    connect(cmdUndo_, &MBtnFlag::Edited, this, &frmEQ::undoRequested);
    connect(cmdRedo_, &MBtnFlag::Edited, this, &frmEQ::redoRequested);
    connect(cmdModeCopy_, &MBtnFlag::Edited, this, &frmEQ::modeCopyRequested);
    connect(MBtnFlag3_, &MBtnFlag::Edited, this, &frmEQ::micCopyRequested);
    connect(MBtnFlag2_, &MBtnFlag::Edited, this, &frmEQ::effectSettingsRequested);
    connect(MBtnFlag2_, &MBtnFlag::Edited, this, &frmEQ::OpenEffectSettings);
    connect(cmdConnectStatus_, &MBtnFlag::Edited, this, &frmEQ::connectStatusClicked);
    // The pop-up point is the pointer's position when the edit signal arrives, not when the button
    // was pressed.
    connect(cmdTone_, &MBtnFlag::Edited, this, [this] { emit keyMenuRequested(QCursor::pos()); });

    Picture1_ = new CurvePlot(s_.model, curves_, edits_, s_.skins, &s_.clock, this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    Picture1_->setAccessibleName(U("频响曲线"));
    // The plot becomes the curves' view, and this window receives their point notices through the
    // private PointListener base.
    curves_.SetView(Picture1_);
    curves_.SetListener(this);

    C_ProgressBar1_ = new C_ProgressBar(this);
    C_ProgressBar1_->setObjectName(QStringLiteral("C_ProgressBar1"));
    C_ProgressBar1_->setAccessibleName(U("传输进度"));
    // Hidden until SetProgressVisible asks for it.
    C_ProgressBar1_->hide();
}

void frmEQ::BuildPages() {
    for (int p = 0; p < page_table::kPages; ++p) {
        auto *panel = new PagePanel(s_.skins, skin::PagePanel, this);
        panel->setObjectName(QStringLiteral("PictureMode_%1").arg(p));
        panel->setAccessibleName(U(kPageNames[p]));
        // Every panel gets the same place and size; only visibility separates them.
        panel->setGeometry(QRect(kPanelAt, QSize(page_table::kPanelWidth, page_table::kPanelHeight)));
        pictureMode_[p] = panel;
    }
    // One loop over every table: the pages' controls on their panels, the
    // common controls in the header.
    for (int p = -1; p < page_table::kPages; ++p) {
        QWidget *parent = p < 0 ? static_cast<QWidget *>(Picture2_) : pictureMode_[p];
        for (const Entry &e : p < 0 ? page_table::Common() : page_table::Page(p)) {
            // An entry with count n makes n controls with indexes e.index ... e.index + n - 1,
            // each e.pitch pixels right of the last. For example, x 100 and pitch 40.5 put k = 2
            // at Px(181) = 181.
            for (int k = 0; k < e.count; ++k) {
                const int i = e.index + k;
                const QPoint at(Px(e.x + e.pitch * k), Px(e.y));
                const QString tag = page_table::TagOf(e, k);
                QWidget *w = nullptr;
                switch (e.kind) {
                case Kind::Slider: {
                    // Each field of the table entry goes into the slider's design unchanged; the
                    // slider reads and writes values through sliderHost_.
                    auto *s = new MScrollBar(s_.skins, parent, &s_.clock);
                    SliderDesign d;
                    d.ScrollBarType = e.scrollBarType;
                    d.ValueType = e.valueType;
                    d.MaxValue = e.maxValue;
                    d.TVisible = e.tVisible;
                    d.HScrollSize = e.hScrollSize;
                    d.MuteRAMindex = e.muteRAMindex;
                    d.EQNormalStyle = e.eqNormalStyle;
                    d.LabelID = e.labelId;
                    s->ApplyDesign(d);
                    s->SetHost(&sliderHost_);
                    s->setObjectName(QStringLiteral("MyScrollBar_%1").arg(i));
                    connect(s, &MScrollBar::Edited, this, [this, i] { emit sliderChanged(i); });
                    // at() throws std::out_of_range if a table index goes past the array, rather
                    // than writing outside it.
                    sliders_.at(i) = s;
                    w = s;
                    break;
                }
                case Kind::Combo: {
                    auto *c = new MComboBox(s_.skins, parent);
                    c->SetShowType(e.showType);
                    if (e.specialFeature) c->SetSpecialFeature(U(e.specialFeature));
                    c->setObjectName(QStringLiteral("MyComboBox_%1").arg(i));
                    combos_.at(i) = c;
                    w = c;
                    break;
                }
                default: {
                    int action = MBtnFlag::ClickOnly;
                    QString name;
                    switch (e.kind) {
                    case Kind::Switch:
                        // Only these two image sets make a half switch; every other switch
                        // toggles.
                        action = U(e.images) == QLatin1String("142,143") ||
                                         U(e.images) == QLatin1String("145,146")
                                     ? MBtnFlag::HalfSwitch
                                     : MBtnFlag::Toggle;
                        name = QStringLiteral("MyBTN_%1").arg(i);
                        break;
                    case Kind::ChannelMute:
                        action = MBtnFlag::Toggle;
                        name = QStringLiteral("MyMute_%1").arg(i);
                        break;
                    case Kind::CommonMute:
                        action = MBtnFlag::Toggle;
                        name = QStringLiteral("SingleMute_%1").arg(i);
                        break;
                    // Input, FBX and EQ group buttons keep the ClickOnly action.
                    case Kind::InputSel: name = QStringLiteral("OptionInput_%1").arg(i); break;
                    case Kind::Fbx: name = QStringLiteral("OptionFBX_%1").arg(i); break;
                    case Kind::Fbx2: name = QStringLiteral("OptionFBX2_%1").arg(i); break;
                    case Kind::EqGroup: name = QStringLiteral("Command3_%1").arg(i); break;
                    default: break;
                    }
                    // The accessible name stays empty here; BuildCaptions sets it once the
                    // addresses are known.
                    MBtnFlag *b = FlagButton(parent, U(e.images), action, name, {}, tag);
                    switch (e.kind) {
                    case Kind::Switch: switches_.at(i) = b; break;
                    case Kind::ChannelMute: channelMutes_.at(i) = b; break;
                    case Kind::CommonMute: commonMutes_.at(i) = b; break;
                    case Kind::InputSel: optionInput_.at(i) = b; break;
                    case Kind::Fbx: optionFbx_.at(i) = b; break;
                    case Kind::Fbx2: optionFbx2_.at(i) = b; break;
                    case Kind::EqGroup:
                        command3_.at(i) = b;
                        connect(b, &MBtnFlag::Edited, this, [this, i] { SelectEffectEqGroup(i); });
                        break;
                    default: break;
                    }
                    // A table address takes effect at once; controls without one get theirs from
                    // the tag in AssignControlAddrs.
                    if (e.fixedAddr >= 0) b->SetAddr(e.fixedAddr);
                    w = b;
                    break;
                }
                }
                w->setProperty(kTagProperty, tag);
                w->move(at);
                // Every table control starts hidden, whatever page it is on.
                w->hide();
            }
        }
    }
    // Not in any table, so it has no tag and needs no address.
    cmdBassAutoControl_ = FlagButton(pictureMode_[7], QStringLiteral("193,194"), MBtnFlag::Toggle,
                                     QStringLiteral("cmdBassAutoControl"), U("超低音自动控制"), {});
    cmdBassAutoControl_->move(836, 222);
}

void frmEQ::AssignControlAddrs() {
    // Cleared first so that running this again does not bind any control twice.
    bindings_.Clear();
    const ParamModel &m = s_.model;
    // Returns the first page whose inclusive [MenuStart, MenuEnd] range holds the address, or -1
    // when none does.
    auto pageOf = [&m](int addr) {
        for (int p = 0; p < page_table::kPages; ++p)
            if (addr >= m.MenuStart[p] && addr <= m.MenuEnd[p]) return p;
        return -1;
    };
    auto tagOf = [](const QWidget *w) { return w->property(kTagProperty).toString(); };
    for (int i = 0; i < page_table::kSliderCount; ++i) {
        MScrollBar *s = sliders_[i];
        const int addr = Conversions::AddrFromTag(tagOf(s));
        s->SetAddr(addr);
        // Addresses of 2048 and above are always common (-1), whatever the page ranges say.
        sliderPage_[i] = addr >= 2048 ? -1 : pageOf(addr);
        bindings_.Add({Kind::Slider, i, addr, sliderPage_[i]});
    }
    for (int i = 0; i < page_table::kComboCount; ++i) {
        combos_[i]->SetAddr(Conversions::AddrFromTag(tagOf(combos_[i])));
        comboPage_[i] = pageOf(combos_[i]->Addr());
        bindings_.Add({Kind::Combo, i, combos_[i]->Addr(), comboPage_[i]});
    }
    for (int i = 0; i < page_table::kSwitchCount; ++i) {
        switches_[i]->SetAddr(Conversions::AddrFromTag(tagOf(switches_[i])));
        switchPage_[i] = pageOf(switches_[i]->Addr());
        bindings_.Add({Kind::Switch, i, switches_[i]->Addr(), switchPage_[i]});
    }
    // The mutes keep their switch's address in a one-field hex tag and use it
    // directly; their own Addr stays -1.
    constexpr int kMutePage[page_table::kChannelMuteCount] = {4, 4, 5, 5, 6, 7};
    for (int i = 0; i < page_table::kChannelMuteCount; ++i) {
        MBtnFlag *b = channelMutes_[i];
        b->SetAddr(Conversions::AddrFromTag(tagOf(b)));
        bool ok = false;
        // Drops the tag's first two characters and reads the rest as hexadecimal; for example, a
        // remainder "1F" gives 31. If that fails, ok stays false and the binding gets -1.
        const int muteAddr = tagOf(b).mid(2).toInt(&ok, 16);
        bindings_.Add({Kind::ChannelMute, i, ok ? muteAddr : -1, kMutePage[i]});
    }
    for (int i = 0; i < page_table::kCommonMuteCount; ++i)
        bindings_.Add({Kind::CommonMute, i, commonMutes_[i]->Addr(), -1});
    for (int i = 0; i < 3; ++i) {
        optionInput_[i]->SetAddr(Conversions::AddrFromTag(tagOf(optionInput_[i])));
        // Input selectors belong to page 0, FBX to page 1 and FBX2 to page 2; the FBX buttons keep
        // their addresses from BuildPages.
        bindings_.Add({Kind::InputSel, i, optionInput_[i]->Addr(), 0});
    }
    for (int i = 0; i < 4; ++i) {
        bindings_.Add({Kind::Fbx, i, optionFbx_[i]->Addr(), 1});
        bindings_.Add({Kind::Fbx2, i, optionFbx2_[i]->Addr(), 2});
    }
    // Every plain command button: tag "Button", so Addr -1.
    for (MBtnFlag *b : findChildren<MBtnFlag *>())
        if (tagOf(b) == QLatin1String("Button")) b->SetAddr(Conversions::AddrFromTag(tagOf(b)));
}

void frmEQ::BuildCaptions() {
    // Accessible names: the catalogue's parameter name, else the caption.
    for (int i = 0; i < page_table::kSliderCount; ++i) {
        MScrollBar *s = sliders_[i];
        // The first three sliders are the common levels, with fixed names; any other slider is
        // named by the catalogue from its address, or by its address number if the catalogue has
        // no name.
        QString name = i < 3 ? U(kCommonNames[i]) : MenuCatalogue::NameOfAddr(s->Addr());
        if (name.isEmpty()) name = U("参数 %1").arg(s->Addr());
        s->setAccessibleName(name);
    }
    for (MComboBox *c : combos_) {
        const QString name = MenuCatalogue::NameOfAddr(c->Addr());
        c->setAccessibleName(name.isEmpty() ? U("低通滤波器类型") : name);
    }
    for (int i = 0; i < page_table::kSwitchCount; ++i) {
        const QString name = MenuCatalogue::NameOfAddr(switches_[i]->Addr());
        // Switches without a catalogue name are numbered from 1.
        switches_[i]->setAccessibleName(name.isEmpty() ? U("超低音开关%1").arg(i + 1) : name);
    }
    for (int i = 0; i < page_table::kChannelMuteCount; ++i)
        channelMutes_[i]->setAccessibleName(U(kMuteNames[i]));
    for (int i = 0; i < 3; ++i) {
        commonMutes_[i]->setAccessibleName(U(kCommonCaptions[i]) + U("静音"));
        optionInput_[i]->setAccessibleName(U("输入%1").arg(i + 1));
        command3_[i]->setAccessibleName(U(kEqGroupNames[i]));
    }
    for (int i = 0; i < 4; ++i) {
        optionFbx_[i]->setAccessibleName(U(kFbxNames[i]));
        optionFbx2_[i]->setAccessibleName(U(kFbxNames[i]));
    }

    // What the panels draw: group areas and the controls' captions.
    for (int p = 0; p < page_table::kPages; ++p) {
        PagePanel *panel = pictureMode_[p];
        for (const page_table::Group &g : page_table::Groups(p))
            panel->AddGroup(QRect(g.x, g.y, g.w, g.h), g.title ? U(g.title) : QString());
        for (const Entry &e : page_table::Page(p)) {
            if (!e.label) continue;
            const QRect at(Px(e.x), Px(e.y), 0, 0);
            const QString text = U(e.label);
            // Three layouts. A tall slider's caption goes inside its top-left corner, 15 high. Any
            // other slider's caption goes 14 pixels above it, 150 wide. Any other control gets a
            // right-aligned caption box 50 pixels to its left and 44 wide, ending 6 pixels before
            // the control.
            if (e.kind == Kind::Slider && TallLayout(e)) {
                // Left of the readout box: 37 pixels, or 66 for value type 0.
                const int room = e.valueType == 0 ? 64 : 36;
                panel->AddCaption(QRect(at.x() + 2, at.y(), room, 15), text,
                                  Qt::AlignLeft | Qt::AlignVCenter);
            } else if (e.kind == Kind::Slider) {
                panel->AddCaption(QRect(at.x() + 2, at.y() - 14, 150, 13), text,
                                  Qt::AlignLeft | Qt::AlignVCenter);
            } else {
                panel->AddCaption(QRect(at.x() - 50, at.y(), 44, 20), text,
                                  Qt::AlignRight | Qt::AlignVCenter);
            }
        }
        // Called once, after every group and caption of the panel has been added.
        panel->Rebuild();
    }
    // Placed at x = 232, 462 and 692, one caption per common slider.
    for (int i = 0; i < 3; ++i)
        Picture2_->AddCaption(QRect(Px(232 + 230 * i), 8, 26, 20), U(kCommonCaptions[i]),
                              Qt::AlignLeft | Qt::AlignVCenter);
    Picture2_->Rebuild();
}

void frmEQ::WireLink() {
    ConnectionManager &link = s_.device.Link();
    connect(&link, &ConnectionManager::ConnectStatusChanged, this, &frmEQ::ShowConnectStatus);
    connect(&link, &ConnectionManager::KeyShiftReset, this,
            [this] { cmdTone_->SetValue(ConnectionManager::kKeyShiftNone); });
    connect(&link, &ConnectionManager::BaseTick, this, [this] { Picture1_->PulseTick(); });
    // Shows the current state at once, since the change signal only reports later changes.
    ShowConnectStatus(link.ConnectStatus());
}

MScrollBar *frmEQ::MyScrollBar(int i) const {
    // Any index outside the array, negative included, gives null instead of reading out of range.
    return i >= 0 && i < int(sliders_.size()) ? sliders_[i] : nullptr;
}
MComboBox *frmEQ::MyComboBox(int i) const {
    return i >= 0 && i < int(combos_.size()) ? combos_[i] : nullptr;
}

namespace {
// Returns the element's own pointer type, so each accessor below keeps its exact return type and
// gets null outside the array.
template <class A> auto At(const A &a, int i) { return i >= 0 && i < int(a.size()) ? a[i] : nullptr; }
} // namespace

MBtnFlag *frmEQ::MyBTN(int i) const { return At(switches_, i); }
MBtnFlag *frmEQ::MyMute(int i) const { return At(channelMutes_, i); }
MBtnFlag *frmEQ::SingleMute(int i) const { return At(commonMutes_, i); }
MBtnFlag *frmEQ::OptionInput(int i) const { return At(optionInput_, i); }
MBtnFlag *frmEQ::OptionFBX(int i) const { return At(optionFbx_, i); }
MBtnFlag *frmEQ::OptionFBX2(int i) const { return At(optionFbx2_, i); }
MBtnFlag *frmEQ::cmdPage(int i) const { return At(cmdPage_, i); }
MBtnFlag *frmEQ::Command3(int i) const { return At(command3_, i); }
MBtnFlag *frmEQ::cmdBassMode(int i) const { return At(cmdBassMode_, i); }
MBtnFlag *frmEQ::cmdBassAutoControl2(int i) const { return At(cmdBassAutoControl2_, i); }
PagePanel *frmEQ::PictureMode(int i) const { return At(pictureMode_, i); }
QWidget *frmEQ::Picture2() const { return Picture2_; }
QWidget *frmEQ::Picture4() const { return Picture4_; }
