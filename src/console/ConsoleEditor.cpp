/*
 * Turns the console window's control edits into parameter writes through ParamEditor, each as a
 * BeginEdit, Write and EndEdit group with an undo kind. Every edit's pending curve point and
 * address is handed to the TransmitPump. The editor owns the pump, the UndoRedo history and
 * ModeCopy, and serves as the host these two call back: it applies grouped writes, refreshes the
 * controls, shows the bass and undo state, enables or disables the window, and sends single
 * addresses. The constructor builds pump, undo and copies in that order, since ModeCopy takes the
 * undo history; it then wires the window's signals and clears the history.
 */
#include "console/ConsoleEditor.h"

#include "console/frmSet.h"

#include "clock/Clock.h"
#include "clock/Timer.h"
#include "console/ConsoleServices.h"
#include "console/frmEQ.h"
#include "controls/MBtnFlag.h"
#include "controls/MComboBox.h"
#include "controls/MScrollBar.h"
#include "curves/ParamEditor.h"
#include "edit/ModeCopy.h"
#include "edit/TransmitPump.h"
#include "edit/UndoRedo.h"
#include "link/DeviceLink.h"
#include "model/MessageService.h"
#include "model/ParamModel.h"
#include "model/ParamWrite.h"
#include "plot/CurvePlot.h"

#include <QKeySequence>
#include <QShortcut>

#include <array>
#include <type_traits>

namespace {

// Reverb presets for reverb modes 1 ... 4: the sliders they move and the
// values (high cut 782, low cut 781, time 788, pre-delay 784).
constexpr std::array<int, 4> kPresetSliders = {140, 135, 138, 139};
// Row mode - 1 holds the values for reverb mode `mode`; column k goes to the slider
// kPresetSliders[k].
constexpr std::array<std::array<int, 4>, 4> kReverbPresets = {{
    {9982, 80, 543, 0},
    {10156, 118, 630, 0},
    {9808, 160, 700, 0},
    {9112, 153, 575, 0},
}};

} // namespace

ConsoleEditor::ConsoleEditor(frmEQ &window, ConsoleServices &services, ParamEditor &edits)
    : w_(window), s_(services), edits_(edits) {
    DeviceLink &d = s_.device;
    pump_ = std::make_unique<TransmitPump>(s_.model, d.Sender(), d.Link(), s_.clock);
    undo_ = std::make_unique<UndoRedo>(s_.model, d.Sender(), d.Link(), s_.clock,
                                       static_cast<BulkEditHost &>(*this));
    copies_ = std::make_unique<ModeCopy>(s_.model, d.Sender(), d.Link(), s_.messages,
                                         static_cast<BulkEditHost &>(*this), *undo_);
    // Started by KeyShiftChosen while the link is offline.
    toneReset_ = s_.clock.CreateTimer([this] {
        // Offline a key shift is not kept: the button shows "Key: 0" again.
        if (!s_.device.Link().Online()) w_.cmdTone()->SetValue(kKeyShiftNone);
    });
    // Every write that ParamEditor makes leaves its point and address pending; taking them here
    // queues them with the pump.
    edits_.Edited = [this](int) { TakePending(); };
    Wire();
    undo_->UndoClear();
}

ConsoleEditor::~ConsoleEditor() {
    // Stops the timer and the pump before ParamEditor, which outlives this object, loses its
    // callback into it.
    Unload();
    edits_.Edited = nullptr;
}

bool ConsoleEditor::ToneResetActive() const {
    return toneReset_->IsActive();
}

void ConsoleEditor::Wire() {
    frmEQ &w = w_;
    connect(&w, &frmEQ::sliderChanged, this, &ConsoleEditor::SliderEdited);
    // Each control of an array reports to the handler with its index.
    const auto each = [this](auto control, void (ConsoleEditor::*handler)(int)) {
        // The loop condition declares c, so the loop ends at the first index for which the getter
        // returns null: with MyBTN(0) ... MyBTN(4) present and MyBTN(5) null, five buttons are
        // connected.
        for (int i = 0; auto *c = control(i); ++i)
            connect(c, &std::remove_pointer_t<decltype(c)>::Edited, this,
                    [this, handler, i] { (this->*handler)(i); });
    };
    each([&w](int i) { return w.MyComboBox(i); }, &ConsoleEditor::ComboEdited);
    each([&w](int i) { return w.MyBTN(i); }, &ConsoleEditor::SwitchEdited);
    each([&w](int i) { return w.OptionInput(i); }, &ConsoleEditor::InputSelected);
    each([&w](int i) { return w.OptionFBX(i); }, &ConsoleEditor::FbxSelected);
    each([&w](int i) { return w.OptionFBX2(i); }, &ConsoleEditor::Fbx2Selected);
    each([&w](int i) { return w.MyMute(i); }, &ConsoleEditor::ChannelMuteEdited);
    each([&w](int i) { return w.SingleMute(i); }, &ConsoleEditor::CommonMuteEdited);
    each([&w](int i) { return w.cmdBassMode(i); }, &ConsoleEditor::BassModeClicked);
    each([&w](int i) { return w.cmdBassAutoControl2(i); }, &ConsoleEditor::AutoControlChosen);
    connect(w.cmdBassAutoControl(), &MBtnFlag::Edited, this, &ConsoleEditor::AutoControlToggled);
    connect(w.cmdByPass(), &MBtnFlag::Edited, this, &ConsoleEditor::BypassEdited);
    connect(&w, &frmEQ::resetRequested, this, &ConsoleEditor::ResetPage);
    connect(&w, &frmEQ::undoRequested, this, &ConsoleEditor::Undo);
    connect(&w, &frmEQ::redoRequested, this, &ConsoleEditor::Redo);
    connect(&w, &frmEQ::modeCopyRequested, this, [this] { copies_->CopyBassModeData(); });
    connect(&w, &frmEQ::micCopyRequested, this,
            [this] { copies_->CopyMicSettings(w_.CurrentPage()); });
    // The keys act exactly as the buttons, wherever the focus is in the window.
    for (const char *keys : UndoRedo::kUndoKeys)
        connect(new QShortcut(QKeySequence(QString::fromLatin1(keys)), &w), &QShortcut::activated,
                this, &ConsoleEditor::Undo);
    for (const char *keys : UndoRedo::kRedoKeys)
        connect(new QShortcut(QKeySequence(QString::fromLatin1(keys)), &w), &QShortcut::activated,
                this, &ConsoleEditor::Redo);
}

void ConsoleEditor::TakePending() {
    pump_->QueuePoint(edits_.TakePendingPoint());
    pump_->QueueAddr(edits_.TakePendingAddr());
}

void ConsoleEditor::SliderEdited(int i) {
    MScrollBar *s = w_.MyScrollBar(i);
    if (!s || s->Addr() < 0) return;
    const int addr = s->Addr();
    edits_.BeginEdit(addr, EditUndo::Gesture);
    // A band strip edits the band's six fields, whether or not its point is on show.
    if (addr < kGlobalAddr && s_.model.Item(0, addr).ItemKind == 1) {
        edits_.Write(ParamField::QType, s->QType());
        edits_.Write(ParamField::Freq, s->Freq());
        // Gain and the plain value are written rounded, the other fields as the slider holds them.
        edits_.WriteRounded(ParamField::Gain, s->Value());
        edits_.Write(ParamField::Q, s->q());
        edits_.Write(ParamField::SQ, s->sQ());
        edits_.Write(ParamField::EQdisabled, s->EQdisabled() ? 1 : 0);
    } else {
        // A cut-off moves its curve point only while the point is on show
        // (the effects page's group on view); the store takes it always.
        edits_.WriteRounded(ParamField::Value, s->Value());
    }
    edits_.EndEdit();
}

void ConsoleEditor::ComboEdited(int i) {
    MComboBox *c = w_.MyComboBox(i);
    if (!c || c->Addr() < 0) return;
    const int v = c->Value();
    edits_.BeginEdit(c->Addr(), EditUndo::Snapshot);
    edits_.Write(ParamField::Value, v);
    if (c->SpecialFeature() == QLatin1String("RevSelect")) {
        // The button stays usable only with reverb selection 0, which has no preset.
        w_.MBtnFlag2()->setEnabled(v == 0);
        // Runs inside the same edit as the selection, before EndEdit.
        ApplyReverbPreset(v);
    }
    edits_.EndEdit();
}

void ConsoleEditor::ApplyReverbPreset(int mode) {
    // Selection 0 and values above 4 move no slider.
    if (mode < 1 || mode > int(kReverbPresets.size())) return;
    ParamModel &m = s_.model;
    for (size_t k = 0; k < kPresetSliders.size(); ++k) {
        MScrollBar *s = w_.MyScrollBar(kPresetSliders[k]);
        if (!s || s->Addr() < 0) continue;
        const int v = kReverbPresets[mode - 1][k];
        s->SetValue(float(v));
        // Both bass-mode slots (the reverb items are shared, so the edit
        // rule mirrors them); only the reverb mode itself is sent.
        m.StoreWrite(s->Addr(), ParamField::Value, v);
        PageCurves &curves = w_.Curves();
        if (const int p = curves.PointOfAddr(s->Addr()); p != PageCurves::kNoPoint) {
            // A cut-off point keeps its value in Freq; only that point's curve is recomputed
            // before the sum is rebuilt.
            curves.Point(p).Freq = v;
            curves.ComputePointCurve(p);
            curves.SumCurves();
        }
    }
}

void ConsoleEditor::SwitchEdited(int i) {
    MBtnFlag *b = w_.MyBTN(i);
    if (!b || b->Addr() < 0) return;
    edits_.Edit(b->Addr(), ParamField::Value, b->Value(), EditUndo::Snapshot);
}

namespace {
template <class Get> void Radio(Get get, int chosen) {
    // Stops at the first null control; the chosen control gets 1 and the others 0.
    for (int k = 0; get(k); ++k) get(k)->SetValue(k == chosen ? 1 : 0);
}
} // namespace

void ConsoleEditor::InputSelected(int k) {
    Radio([this](int j) { return w_.OptionInput(j); }, k);
    // The input choice is undoable as a snapshot, while the FBX choices below use EditUndo::None.
    edits_.Edit(kInputSelectAddr, ParamField::Value, k, EditUndo::Snapshot);
}

void ConsoleEditor::FbxSelected(int k) {
    Radio([this](int j) { return w_.OptionFBX(j); }, k);
    edits_.Edit(kFbxAddr, ParamField::Value, k, EditUndo::None);
}

void ConsoleEditor::Fbx2Selected(int k) {
    Radio([this](int j) { return w_.OptionFBX2(j); }, k);
    edits_.Edit(kFbx2Addr, ParamField::Value, k, EditUndo::None);
}

void ConsoleEditor::ChannelMuteEdited(int i) {
    const int addr = w_.Bindings().AddrOf(page_table::Kind::ChannelMute, i);
    if (addr < 0) return;
    edits_.Edit(addr, ParamField::Value, w_.MyMute(i)->Value(), EditUndo::None);
    w_.RefreshAllControls();
}

void ConsoleEditor::CommonMuteEdited(int i) {
    // Common mutes sit at consecutive addresses: the third, i 2, writes kCommonMuteAddr + 2.
    edits_.Edit(kCommonMuteAddr + i, ParamField::Value, w_.SingleMute(i)->Value(), EditUndo::None);
    w_.RefreshAllControls();
}

void ConsoleEditor::BypassEdited() {
    const int addr = ParamModel::BypassAddr(w_.CurrentPage(), w_.EffectEqGroup());
    // A page or group without a bypass gives a negative address, and nothing is written.
    if (addr < 0) return;
    edits_.Edit(addr, ParamField::Value, w_.cmdByPass()->Value(), EditUndo::None);
    // The plot shows the bypass image while the value is 1 (tmrDrawWave).
    w_.Picture1()->PageCurvesRebuilt(false);
}

void ConsoleEditor::BassModeClicked(int k) {
    ParamModel &m = s_.model;
    if (m.BassAutoControl == 1) {
        s_.messages.Warning(ModeCopy::AutoControlRefusal());
        // Redraws the bass buttons from the unchanged model, so the clicked button is not left
        // shown.
        w_.ShowBassState(m.BassMode, m.BassAutoControl);
        return;
    }
    // The model changes first, then the edit is written, the history cleared and all controls
    // redrawn from the model.
    m.SetBassMode(uint8_t(k));
    w_.ShowBassState(m.BassMode, m.BassAutoControl);
    edits_.Edit(kBassModeAddr, ParamField::Value, k, EditUndo::None);
    undo_->UndoClear();
    w_.RefreshAllControls();
    w_.Curves().HighlightSelectedSlider();
}

void ConsoleEditor::AutoControlToggled() {
    // Any nonzero button value counts as 1.
    s_.model.SetBassAutoControl(uint8_t(w_.cmdBassAutoControl()->Value() ? 1 : 0));
    ShowBassState(s_.model.BassMode, s_.model.BassAutoControl);
    edits_.Edit(kBassAutoAddr, ParamField::Value, s_.model.BassAutoControl, EditUndo::None);
    undo_->UndoClear();
    w_.RefreshAllControls();
}

void ConsoleEditor::AutoControlChosen(int k) {
    // The toggle is set first, so the menu choice and the toggle share one path.
    w_.cmdBassAutoControl()->SetValue(k);
    AutoControlToggled();
}

void ConsoleEditor::KeyShiftChosen(int k) {
    // Valid choices are 0 ... 2 * kKeyShiftNone, with kKeyShiftNone the unshifted middle; anything
    // else is ignored.
    if (k < 0 || k > 2 * kKeyShiftNone) return;
    w_.cmdTone()->SetValue(k);
    if (s_.device.Link().Online()) {
        edits_.Edit(kKeyShiftAddr, ParamField::Value, k, EditUndo::None);
    } else {
        // Offline, the choice shows until the timer runs out, when the callback puts the button
        // back to no shift; each new choice restarts the wait.
        toneReset_->Stop();
        toneReset_->Start(kToneResetMs);
    }
}

bool ConsoleEditor::SendNow(int addr) {
    // Offline counts as success, so ResetPage goes on writing the store without a link.
    return !s_.device.Link().Online() ||
           s_.device.SendCommand(Command::WriteParam, s_.model.BassMode, addr);
}

void ConsoleEditor::ResetPage() {
    ParamModel &m = s_.model;
    PageCurves &curves = w_.Curves();
    // One snapshot is taken before all the writes, so a single undo takes the whole reset back.
    undo_->UndoSnapshot();
    const auto copy = [&m](int addr, ParamField field) {
        // Each field comes from m.Item(2, addr) and is written with StoreWrite, not through
        // ParamEditor.
        m.StoreWrite(addr, field, ParamModel::GetField(m.Item(2, addr), field));
    };
    // Many addresses at once: each is sent directly; the first failure ends it.
    for (int p = 0; p < curves.PointCount(); ++p) {
        const CurvePoint pt = curves.Point(p);
        if (pt.PointKind == CurvePointKind::Band) {
            for (ParamField f : {ParamField::Gain, ParamField::Q, ParamField::SQ, ParamField::Freq,
                                 ParamField::EQdisabled, ParamField::QType})
                copy(pt.Addr, f);
            // A band's six fields go out in a single send of its address.
            if (!SendNow(pt.Addr)) break;
        } else if (pt.IsFilter()) {
            copy(pt.Addr, ParamField::Value);
            if (!SendNow(pt.Addr)) break;
            // A paired filter also resets and sends the next address.
            if (pt.IsPair) {
                copy(pt.Addr + 1, ParamField::Value);
                if (!SendNow(pt.Addr + 1)) break;
            }
        }
    }
    // Runs after a break too, so the controls show whatever was written.
    w_.RefreshAllControls();
}

void ConsoleEditor::ApplyWrites(std::span<const ParamWrite> writes) {
    if (writes.empty()) return;
    // One snapshot covers all the writes; each edit below uses EditUndo::None.
    undo_->UndoSnapshot();
    // Consecutive writes with the same address form one edit: addresses 10, 10, 11, 10 give three
    // edits, the first writing two fields.
    for (size_t i = 0; i < writes.size();) {
        const int addr = writes[i].Addr;
        edits_.BeginEdit(addr, EditUndo::None);
        for (; i < writes.size() && writes[i].Addr == addr; ++i)
            edits_.Write(writes[i].Field, writes[i].Value);
        edits_.EndEdit();
    }
    w_.RefreshAllControls();
}

void ConsoleEditor::Undo() {
    undo_->Undo();
}
void ConsoleEditor::Redo() {
    undo_->Redo();
}

void ConsoleEditor::Unload() {
    toneReset_->Stop();
    pump_->Shutdown();
}

void ConsoleEditor::SetConsoleEnabled(bool enabled) {
    // Disabling the window disables every control in it.
    w_.setEnabled(enabled);
}
void ConsoleEditor::RefreshAllControls() {
    // Undo, redo and the copies may restore a power-on maximum: the common
    // level sliders take their maxima from the store before their values.
    const auto &store = s_.model.ParamStore()[0];
    w_.SetLevelSliderMaxima({store[frmSet::kMaximumAddrs[0]].Value,
                             store[frmSet::kMaximumAddrs[1]].Value,
                             store[frmSet::kMaximumAddrs[2]].Value});
    w_.RefreshAllControls();
}
void ConsoleEditor::HighlightSelectedSlider() {
    w_.Curves().HighlightSelectedSlider();
}
void ConsoleEditor::ShowBassState(uint8_t bassMode, uint8_t bassAutoControl) {
    w_.ShowBassState(bassMode, bassAutoControl);
}
void ConsoleEditor::ShowUndoState(bool canUndo, bool canRedo) {
    w_.cmdUndo()->setEnabled(canUndo);
    w_.cmdRedo()->setEnabled(canRedo);
}
