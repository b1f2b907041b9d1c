// The console window's secondary settings windows: opening them on the
// console's edit path and closing the recording window for a bulk transfer.

#include "console/frmEQ.h"
#include "console/frmEffect.h"
#include "console/frmRec.h"
#include "console/frmSet.h"

namespace {

// Modal for the application without a nested event loop, so that the
// console's timers and the link keep running meanwhile.
template <class Window> Window *ShowWindow(Window *w, bool modal) {
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (modal) w->setWindowModality(Qt::ApplicationModal);
    w->show();
    w->raise();
    w->activateWindow();
    return w;
}

} // namespace

frmEffect *frmEQ::OpenEffectSettings() {
    if (!effect_) effect_ = ShowWindow(new frmEffect(s_, edits_, *this, this), true);
    return effect_;
}

frmRec *frmEQ::OpenRecordLevels() {
    if (!record_) record_ = ShowWindow(new frmRec(s_, edits_, *this, this), true);
    return record_;
}

bool frmEQ::OpenStartupSettings() {
    if (!startup_) startup_ = ShowWindow(new frmSet(s_, edits_, *this, this), false);
    startup_->raise();
    startup_->activateWindow();
    return true;
}

void frmEQ::CloseRecordLevelWindow() {
    if (record_) record_->close();
}

void frmEQ::RefreshStartupWindow() {
    if (startup_ && startup_->IsOpen()) startup_->LoadValues();
}

frmEffect *frmEQ::EffectWindow() const {
    return effect_;
}
frmRec *frmEQ::RecordWindow() const {
    return record_;
}
frmSet *frmEQ::StartupWindow() const {
    return startup_;
}
