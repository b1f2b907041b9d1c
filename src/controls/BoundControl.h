#pragma once

#include <QString>
#include <QWidget>

// What the three skinned controls that edit a parameter (MScrollBar,
// MBtnFlag, MComboBox) share, so that a window binds all of them the same
// way through one table of BoundControl pointers:
//
// - Addr(): the parameter address the host bound (see model/ParamItem.h),
//   -1 for none. The control never reads or writes the store itself.
// - Edited(): the user changed the control's state (a value, a mute flag,
//   a band field) or, on a click-only button or a band strip that is not
//   highlighted, asked for the host's action. The host reads the new state
//   through the control's own accessors. Assignments by the host
//   (SetValue and the like) never emit it.
// - Enabled is Qt's own state (setEnabled/isEnabled): a disabled control, or
//   one inside a disabled window, takes no input; each control draws its
//   greyed look from isEnabled() in changeEvent.
// - Refresh() redraws from the current state; BkGround_Init() is called by
//   the host once the control has its final place (buttons and combo boxes
//   draw nothing before). A control draws its cached layers (MakeLayers) at
//   once while it is visible; while it is hidden (a page not shown, a window
//   still being built) they wait until it is first shown or painted, so the
//   console pays for no skin it does not show. paintEvent only copies them.
class BoundControl : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    int Addr() const { return addr_; }
    void SetAddr(int addr);
    // A label the host keeps with the control (a curve point number on
    // band strips); the control does not read it.
    QString EQindex() const { return eqIndex_; }
    void SetEQindex(const QString &label) { eqIndex_ = label; }
    // Free text for the host (buttons and combo boxes start with "0",
    // sliders empty); only MBtnFlag reacts to one value of it.
    QString SpecialFeature() const { return specialFeature_; }
    void SetSpecialFeature(const QString &tag) { specialFeature_ = tag; }

    void Refresh();
    virtual void BkGround_Init() = 0;

signals:
    void Edited();

protected:
    // Called after SetAddr; controls whose look depends on the address redraw.
    virtual void AddrChanged() {}
    // Draws the control's cached layers from its current state.
    virtual void MakeLayers() = 0;
    // Makes the layers if a Refresh() came while the control was hidden:
    // called when it is shown and before it paints (a hidden control can be
    // rendered, by grab() for one), so they are drawn once, not per paint.
    void EnsureLayers();
    void showEvent(QShowEvent *event) override;

private:
    int addr_ = -1;
    bool layersStale_ = false;
    QString eqIndex_;
    QString specialFeature_;
};
