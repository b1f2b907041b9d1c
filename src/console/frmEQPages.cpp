// Pages of the console window: start, page and EQ-group switching, the
// refresh from the store, the keyboard and the link's window hooks.

#include "clock/Clock.h"
#include "console/ConsoleServices.h"
#include "console/PagePanel.h"
#include "console/frmEQ.h"
#include "controls/C_ProgressBar.h"
#include "controls/MBtnFlag.h"
#include "controls/MComboBox.h"
#include "controls/MScrollBar.h"
#include "plot/CurvePlot.h"
#include "model/ParamModel.h"

#include <QKeyEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kKeyShiftAddr = 2598;
constexpr int kInputSelectAddr = 23;
// These addresses are read in slot 0 to set the radio groups of pages 1 and 2.
constexpr int kFbxAddr = 2572, kFbx2Addr = 2573;
constexpr int kCommonMuteAddr = 2593;
// The bottom-bar buttons that pages 1 and 3 move out of sight.
constexpr int kOutOfSightTop = 100;
constexpr int kBarButtonTop = 2;
// Command3 (1) hidden by Alt+E: top 4320 twips.
constexpr int kHiddenGroupButtonTop = 4320 / 15;
// The effects-page strips of one group: left (570 + 754 n) twips.
constexpr int kEffectStripFirst = 157;

// An address outside 0..kAddrCount-1 reads as 0 rather than indexing the store. slot picks the
// store row: 0 for shared values, or BassMode for per-mode values in RefreshAllControls.
int StoredValue(const ParamModel &m, int slot, int addr) {
    if (addr < 0 || addr >= kAddrCount) return 0;
    return m.ParamStore()[slot][addr].Value;
}

} // namespace

// The page's range is inclusive at both ends, MenuStart through MenuEnd, and a negative address is
// always false.
bool frmEQ::OnCurrentPage(int addr) const {
    const ParamModel &m = s_.model;
    return addr >= 0 && addr >= m.MenuStart[currentPage_] && addr <= m.MenuEnd[currentPage_];
}

// activated_ lets both showEvent and an activation change call this, while the start-page setup
// runs only once.
void frmEQ::FirstActivate() {
    if (activated_) return;
    activated_ = true;
    setWindowTitle(QStringLiteral("Tavimora"));
    StartPageInit();
    // One show and hide of the microphone copy button, 15 ms after the
    // first activation (tmrUseOnce).
    useOnce_ = s_.clock.CreateTimer(
        [this] {
            // The button's intended visibility is saved, the button is shown once, and then the
            // saved state is restored, so its net visibility is unchanged.
            const bool shown = MBtnFlag3_->isVisibleTo(Picture4_);
            MBtnFlag3_->show();
            MBtnFlag3_->setVisible(shown);
        },
        TimerMode::SingleShot);
    useOnce_->Start(15);
}

// Takes backgrounds for, and shows, every page-0 slider and every slider at address 2048 or above
// whatever its page. It then loads the three level sliders from slot 0 before SelectPage lays out
// the current page.
void frmEQ::StartPageInit() {
    for (MBtnFlag *b : findChildren<MBtnFlag *>()) b->BkGround_Init();
    for (MComboBox *c : combos_) c->BkGround_Init();
    for (int i = 0; i < page_table::kSliderCount; ++i) {
        MScrollBar *s = sliders_[i];
        if (sliderPage_[i] == 0 || s->Addr() >= 2048) {
            s->BkGround_Init();
            s->show();
        }
    }
    for (int i = 0; i < 3; ++i)
        sliders_[i]->SetValue(float(StoredValue(s_.model, 0, sliders_[i]->Addr())));
    for (MBtnFlag *b : commonMutes_) b->show();
    for (MBtnFlag *b : optionInput_) b->show();
    for (MBtnFlag *b : cmdPage_) b->show();
    cmdBassAutoControl_->show();
    SelectPage(currentPage_);
}

// Toggles every slider, combo and switch tagged with page, plus that page's extra buttons; a page
// outside 0..7 toggles only the tagged controls.
void frmEQ::ShowPageControls(int page, bool visible) {
    for (int i = 0; i < page_table::kSliderCount; ++i)
        if (sliderPage_[i] == page) sliders_[i]->setVisible(visible);
    for (int i = 0; i < page_table::kComboCount; ++i)
        if (comboPage_[i] == page) combos_[i]->setVisible(visible);
    for (int i = 0; i < page_table::kSwitchCount; ++i)
        if (switchPage_[i] == page) switches_[i]->setVisible(visible);
    auto showAll = [visible](auto &buttons) {
        for (MBtnFlag *b : buttons) b->setVisible(visible);
    };
    switch (page) {
    case 0: showAll(optionInput_); break;
    case 1: showAll(optionFbx_); break;
    case 2: showAll(optionFbx2_); break;
    case 3: showAll(command3_); break;
    // Pages 4 and 5 each own two channel mutes, and pages 6 and 7 own one each.
    case 4:
        channelMutes_[0]->setVisible(visible);
        channelMutes_[1]->setVisible(visible);
        break;
    case 5:
        channelMutes_[2]->setVisible(visible);
        channelMutes_[3]->setVisible(visible);
        break;
    case 6: channelMutes_[4]->setVisible(visible); break;
    case 7: channelMutes_[5]->setVisible(visible); break;
    default: break;
    }
}

// An out-of-range page is ignored. The page buttons act as a radio group, and currentPage_ must be
// set before ChangePage, which reads it.
void frmEQ::SelectPage(int page) {
    if (page < 0 || page >= page_table::kPages) return;
    for (int i = 0; i < page_table::kPages; ++i) cmdPage_[i]->SetValue(i == page ? 1 : 0);
    currentPage_ = page;
    ChangePage();
    MBtnFlag3_->setVisible(page == 1 || page == 2);
    // Pages 1 and 3 move the five bottom-bar buttons down to top 100; every other page puts them
    // back at top 2.
    const int top = page == 1 || page == 3 ? kOutOfSightTop : kBarButtonTop;
    for (MBtnFlag *b : {cmdModeCopy_, cmdBassMode_[0], cmdBassMode_[1], cmdBassAutoControl2_[0],
                        cmdBassAutoControl2_[1]})
        b->move(b->x(), top);
}

void frmEQ::ChangePage() {
    for (PagePanel *panel : pictureMode_) panel->hide();
    pictureMode_[currentPage_]->show();
    // Hiding, re-initialising and showing again lets every control draw
    // afresh over the panel it now sits on. No events are run in between:
    // a control takes its background from the panel's own image, not from
    // the screen, so nothing has to repaint first, and running events here
    // would let a click re-enter the page switch half-way.
    ShowPageControls(currentPage_, false);
    // The effect strips must reach their final places before BkGround_Init takes their
    // backgrounds, so placement comes first.
    if (currentPage_ == 3) PlaceEffectEqGroup();
    for (int i = 0; i < page_table::kSliderCount; ++i)
        if (sliderPage_[i] == currentPage_) sliders_[i]->BkGround_Init();
    for (int i = 0; i < page_table::kComboCount; ++i)
        if (comboPage_[i] == currentPage_) combos_[i]->BkGround_Init();
    ShowPageControls(currentPage_, true);
    RefreshAllControls();
    curves_.HighlightSelectedSlider();
}

// Of the 15 strips starting at slider 157, the chosen group's five go to left (570 + 754 n) / 15,
// rounded: n = 0 gives 38 and n = 4 gives 3586 / 15 ≈ 239. The other ten go to kOffPanel, and
// every strip keeps its top.
void frmEQ::PlaceEffectEqGroup() {
    for (int g = 0; g < 3; ++g)
        for (int n = 0; n < 5; ++n) {
            MScrollBar *s = sliders_[kEffectStripFirst + 5 * g + n];
            const double left = g == effectEqGroup_ ? (570.0 + 754.0 * n) / 15 : page_table::kOffPanel;
            s->move(int(std::lround(left)), s->y());
        }
}

// Groups outside 0..2 are ignored. All 15 strips are hidden while they move, then each takes its
// background at its new place and is shown.
void frmEQ::SelectEffectEqGroup(int group) {
    if (group < 0 || group > 2) return;
    effectEqGroup_ = group;
    for (int k = 0; k < 3; ++k) command3_[k]->SetValue(k == group ? 1 : 0);
    for (int i = kEffectStripFirst; i < kEffectStripFirst + 15; ++i) sliders_[i]->hide();
    PlaceEffectEqGroup();
    for (int i = kEffectStripFirst; i < kEffectStripFirst + 15; ++i) {
        sliders_[i]->BkGround_Init();
        sliders_[i]->show();
    }
    RefreshAllControls();
    curves_.HighlightSelectedSlider();
}

// Alternates command3_[1] between the row of command3_[0] and top 288 (4320 / 15). If it is hidden
// while group 1 is selected, group 0 is selected instead, so the strips on view always belong to a
// button in sight.
void frmEQ::ToggleReverbEqGroupButton() {
    MBtnFlag *reverb = command3_[1];
    if (reverb->y() != command3_[0]->y()) {
        reverb->move(reverb->x(), command3_[0]->y());
        reverb->BkGround_Init();
        reverb->show();
    } else {
        reverb->move(reverb->x(), kHiddenGroupButtonTop);
        if (effectEqGroup_ == 1) SelectEffectEqGroup(0);
    }
}

// Per-page sliders, combos and switches read the current BassMode row. Level sliders, radio
// groups, mutes, bypass and key shift read row 0. A slider with a non-empty EQindex is skipped
// because it shows a bound curve point instead of a stored value.
void frmEQ::RefreshAllControls() {
    const ParamModel &m = s_.model;
    const int slot = m.BassMode;
    for (int i = 0; i < page_table::kSliderCount; ++i) {
        MScrollBar *s = sliders_[i];
        if (sliderPage_[i] == currentPage_ && s->EQindex().isEmpty())
            s->SetValue(float(StoredValue(m, slot, s->Addr())));
    }
    for (int i = 0; i < page_table::kComboCount; ++i)
        if (comboPage_[i] == currentPage_)
            combos_[i]->SetValue(StoredValue(m, slot, combos_[i]->Addr()));
    for (int i = 0; i < page_table::kSwitchCount; ++i)
        if (switchPage_[i] == currentPage_)
            switches_[i]->SetValue(StoredValue(m, slot, switches_[i]->Addr()));
    for (int i = 0; i < 3; ++i)
        sliders_[i]->SetValue(float(StoredValue(m, 0, sliders_[i]->Addr())));
    auto radio = [](auto &buttons, int v) {
        for (int k = 0; k < int(buttons.size()); ++k) buttons[k]->SetValue(k == v ? 1 : 0);
    };
    if (currentPage_ == 1) radio(optionFbx_, StoredValue(m, 0, kFbxAddr));
    if (currentPage_ == 2) radio(optionFbx2_, StoredValue(m, 0, kFbx2Addr));
    // On page 3, MBtnFlag2 is usable only while combo 5, loaded just above, reads 0.
    if (currentPage_ == 3) MBtnFlag2_->setEnabled(combos_[5]->Value() == 0);
    radio(optionInput_, StoredValue(m, 0, kInputSelectAddr));
    for (int i = 0; i < page_table::kCommonMuteCount; ++i)
        commonMutes_[i]->SetValue(StoredValue(m, 0, kCommonMuteAddr + i));
    // Channel mutes come from the bindings list, each with its own address, limited to the current
    // page.
    for (const ControlBindings::Control &c : bindings_.All())
        if (c.kind == page_table::Kind::ChannelMute && c.page == currentPage_)
            channelMutes_[c.index]->SetValue(StoredValue(m, 0, c.addr));
    // The bypass address depends on both the page and the effect group.
    cmdByPass_->SetValue(StoredValue(m, 0, ParamModel::BypassAddr(currentPage_, effectEqGroup_)));
    cmdTone_->SetValue(StoredValue(m, 0, kKeyShiftAddr));
    curves_.DrawPageWave(currentPage_, effectEqGroup_);
    RefreshStartupWindow();
}

void frmEQ::StopTimers() {
    Picture1_->StopTimers();
    if (useOnce_) useOnce_->Stop();
    StopEditTimers();
}

void frmEQ::SetLevelSliderMaxima(const std::array<int32_t, 3> &maxima) {
    for (int i = 0; i < 3; ++i) sliders_[i]->SetMaxValue(maxima[i]);
}

// Auto control overrides the mode buttons. With auto on, both mode buttons read 0; with it off,
// button 0 reads 1 for mode 0 and button 1 for any non-zero mode. For example, bassMode 3 with
// auto 0 gives mode buttons 0, 1 and auto buttons 1, 0, 0.
void frmEQ::ShowBassState(uint8_t bassMode, uint8_t bassAutoControl) {
    const int autoOn = bassAutoControl ? 1 : 0;
    cmdBassMode_[0]->SetValue(autoOn ? 0 : 1 - (bassMode ? 1 : 0));
    cmdBassMode_[1]->SetValue(autoOn ? 0 : (bassMode ? 1 : 0));
    cmdBassAutoControl2_[0]->SetValue(1 - autoOn);
    cmdBassAutoControl2_[1]->SetValue(autoOn);
    cmdBassAutoControl_->SetValue(autoOn);
}

// Out-of-range states are clamped, so 5 shows as 2 and -1 as 0.
void frmEQ::ShowConnectStatus(int state) { cmdConnectStatus_->SetValue(std::clamp(state, 0, 2)); }

// It is raised before being shown so it paints above the plot it is centred on.
void frmEQ::SetProgressVisible(bool visible) {
    if (visible) C_ProgressBar1_->raise();
    C_ProgressBar1_->setVisible(visible);
}

// Both values are clamped into int16_t range and the maximum is at least 1, so maximum 0 becomes 1
// and value 40000 becomes 32767.
void frmEQ::SetProgress(int value, int maximum) {
    C_ProgressBar1_->SetMaxValue(int16_t(std::clamp(maximum, 1, 32767)));
    C_ProgressBar1_->SetValue(int16_t(std::clamp(value, 0, 32767)));
}

// Steps one of the three level sliders by dir (±1 from the keys) and emits sliderChanged. A step
// up from 80 or more, or down from 0 or less, is dropped.
void frmEQ::StepCommonSlider(int slider, int dir) {
    MScrollBar *s = sliders_[slider];
    const float v = s->Value();
    if (dir > 0 && v >= 80) return;
    if (dir < 0 && v <= 0) return;
    s->SetValue(v + float(dir));
    emit sliderChanged(slider);
}

void frmEQ::keyPressEvent(QKeyEvent *event) {
    // Both modifier flags are taken afresh from each press.
    ctrlDown_ = event->modifiers() & Qt::ControlModifier;
    altDown_ = event->modifiers() & Qt::AltModifier;
    // While Alt is held every key is consumed; only Alt+E on page 3 acts.
    if (altDown_) {
        if (event->key() == Qt::Key_E && currentPage_ == 3) ToggleReverbEqGroupButton();
        return;
    }
    // Ctrl chords go to the base class, so Ctrl+Q and the like never step a slider.
    if (ctrlDown_) return QWidget::keyPressEvent(event);
    // Q/A, W/S and E/D raise and lower sliders 0, 1 and 2.
    switch (event->key()) {
    case Qt::Key_Q: return StepCommonSlider(0, +1);
    case Qt::Key_A: return StepCommonSlider(0, -1);
    case Qt::Key_W: return StepCommonSlider(1, +1);
    case Qt::Key_S: return StepCommonSlider(1, -1);
    case Qt::Key_E: return StepCommonSlider(2, +1);
    case Qt::Key_D: return StepCommonSlider(2, -1);
    default: QWidget::keyPressEvent(event);
    }
}

// Only the release of Ctrl or Alt itself clears its flag.
void frmEQ::keyReleaseEvent(QKeyEvent *event) {
    if (event->key() == Qt::Key_Control) ctrlDown_ = false;
    if (event->key() == Qt::Key_Alt) altDown_ = false;
    QWidget::keyReleaseEvent(event);
}
