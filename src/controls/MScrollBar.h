#pragma once

#include "clock/Timer.h"
#include "controls/BoundControl.h"
#include "controls/SkinLayer.h"
#include "controls/SliderDesign.h"
#include "controls/SliderLayout.h"
#include "controls/StripEntry.h"
#include "controls/StripGeometry.h"

#include <QString>

#include <memory>
#include <optional>

class Clock;
class QLineEdit;
class SkinSet;
class SliderHost;

// The skinned slider behind every continuous parameter: vertical faders,
// horizontal sliders, the rotary knob and the equaliser band strip (gain
// fader with the band's frequency, Q, shape and on/off switch).
//
// The control holds only its own position; the host window binds it to a
// parameter (Addr), writes values in with SetValue and reads them back after
// Edited (see BoundControl). Value assignments never raise Edited. Every
// Edited comes inside a gesture: a press, its drags and its release make one
// (GestureStarted at the press, GestureEnded at the release, or when the
// control is hidden or disabled meanwhile); a key, a wheel notch or a typed
// entry is a gesture of its own.
class MScrollBar : public BoundControl {
    Q_OBJECT

public:
    // skins: the images to draw with (LoadSkins() in the program); clock
    // makes the press-and-hold timer (a QtClock's when null).
    explicit MScrollBar(const SkinSet &skins, QWidget *parent = nullptr, Clock *clock = nullptr);
    ~MScrollBar() override;

    // The host answers the greyed and fill questions; null means never greyed.
    void SetHost(const SliderHost *host);

    // Applies stored design properties as a host window does at load: the
    // fader and strip types force their own MaxValue and ValueType, and the
    // position starts in the middle (240 on a strip).
    void ApplyDesign(const SliderDesign &design);
    SliderDesign Design() const;

    int ScrollBarType() const { return d_.ScrollBarType; }
    // Re-lays out and resizes; types 0, 1 and 8 force MaxValue and ValueType
    // and restart the position. Types outside 0 ... 8 are taken as 0.
    void SetScrollBarType(int type);
    int ValueType() const { return d_.ValueType; }
    void SetValueType(int valueType);
    int MaxValue() const { return d_.MaxValue; }
    // Values below 1 store 1.
    void SetMaxValue(int maxValue);

    // The parameter's device value (with the mute flag added as 250 where the
    // slider carries one). Setting it does not raise Scroll.
    float Value() const;
    void SetValue(float value);
    int Position() const { return position_; }
    bool MuteFlag() const { return muteFlag_; }

    bool TVisible() const { return d_.TVisible; }
    void SetTVisible(bool on);
    bool ForceShowFocus() const { return forceShowFocus_; }
    void SetForceShowFocus(bool on);
    int HScrollSize() const { return d_.HScrollSize; }
    void SetHScrollSize(int v);
    int LabelID() const { return d_.LabelID; }
    void SetLabelID(int id);
    int EQNormalStyle() const { return d_.EQNormalStyle; }
    void SetEQNormalStyle(int style);
    bool EQdisabled() const { return eqDisabled_; }
    void SetEQdisabled(bool off);
    int QType() const { return d_.QType; }
    void SetQType(int qType);
    int Freq() const { return d_.Freq; }
    void SetFreq(int index);
    int q() const { return d_.q; }
    void SetQ(int index);
    int sQ() const { return d_.sQ; }
    void SetSQ(int index);
    int MuteRAMindex() const { return d_.MuteRAMindex; }
    void SetMuteRAMindex(int addr);

    // Greyed: the subwoofer auto control is on and the parameter has separate
    // singing and dancing values. A greyed control takes no input.
    bool Greyed() const;
    bool Hovered() const { return hovered_; }
    const SliderLayout &Layout() const { return layout_; }
    // The strip's entry box and the field it edits (none while closed).
    QLineEdit *EntryBox() const { return entryBox_; }
    std::optional<StripField> EntryTarget() const { return entryTarget_; }
    // The text drawn beside the thumb (a strip draws its gain text).
    QString DisplayText() const;

    // Rebuilds the layer of static skin parts (with the next MakeLayers),
    // then refreshes. The parent shows through the control, so nothing
    // needs to be captured from the screen.
    void BkGround_Init() override;
    // True between GestureStarted and GestureEnded.
    bool InGesture() const { return inGesture_; }

signals:
    // A user gesture starts and ends (see above); the edit path groups the
    // Edited between them.
    void GestureStarted();
    void GestureEnded();
    // The pointer entered the control.
    void MouseIn();
    // A press started (after the mute and on/off zones).
    void MouseDown();

protected:
    // The static layer where BkGround_Init asked for it, then the frame:
    // that layer plus the moving parts of the current state.
    void MakeLayers() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void AddrChanged() override { Refresh(); }

private:
    enum class DragKind { None, Vertical, Horizontal, Knob };

    bool CarriesMute() const { return d_.HScrollSize == 3 || d_.ScrollBarType == 0; }
    bool InputAllowed() const;
    void Relayout();
    void ResetPosition();
    void SetPositionClamped(double p);
    bool InMuteZone(QPoint pt) const;
    int PointerPosition(QPoint pt) const;

    // Drawing (MScrollBarPaint.cpp).
    void DrawFader(class QPainter &p, double centre) const;
    void DrawStrip(QPainter &p, double centre) const;
    void DrawHorizontal(QPainter &p, double centre) const;
    void DrawKnob(QPainter &p) const;
    void DrawMuteButton(QPainter &p) const;
    void DrawSkinAt(QPainter &p, int id, QPoint at) const;
    void MakeBackground();
    bool FillFromLayer() const;
    const SkinLayer &WholeFill(int id, QPointF origin) const;
    void DrawFillBelow(QPainter &p, int id, QPointF origin, int row) const;
    void DrawValueText(QPainter &p, const QString &text, QPoint at, int width) const;
    int FillFor(bool greyed) const;

    // Input (MScrollBarInput.cpp).
    void SetHovered(bool on);
    void OnClick();
    // dir +1 raises, -1 lowers; returns whether the key was consumed.
    bool StepKey(int dir);
    void StepField(StripField field, int dir);
    BandFields BandFieldsOf() const;
    void ApplyBandFields(const BandFields &f);
    void OpenEntry(StripField field);
    void CloseEntry();
    void CommitEntry();
    void OnRepeatTick();
    void StopRepeat();
    // Gestures: EmitEdited opens and closes a gesture of its own when no
    // press holds one open.
    void BeginGesture();
    void EndGesture();
    void EmitEdited();

    // Design properties (Enabled is the widget's own).
    SliderDesign d_;
    // Run-time properties.
    bool forceShowFocus_ = false;
    bool eqDisabled_ = false;

    // State.
    int position_ = 0;
    bool muteFlag_ = false;
    bool mutePressed_ = false;
    bool hovered_ = false;
    bool inGesture_ = false;
    const SliderHost *host_ = nullptr;
    SliderLayout layout_;
    std::optional<QPoint> lastPointer_;

    // One press: where it started, what it did.
    QPoint pressPoint_;
    bool pressActive_ = false; // the press reached the drag/repeat stage
    bool moved_ = false;
    bool entryOpenedByPress_ = false;
    DragKind drag_ = DragKind::None;
    double grabOffset_ = 0;
    int positionAtPress_ = 0;

    // Press-and-hold repeat.
    std::unique_ptr<Timer> repeatTimer_;
    int repeatTarget_ = 0;
    int repeatTicks_ = 0;
    bool repeatMoved_ = false;

    QLineEdit *entryBox_ = nullptr;
    std::optional<StripField> entryTarget_;

    const SkinSet &skins_;
    SkinLayer background_; // static skin parts
    SkinLayer frame_;      // background plus the moving parts
    bool backgroundStale_ = true;
    // Where the fill would be scaled on every redraw (stretched, type 4; or
    // a device ratio such as 150 % where it does not land on whole pixels):
    // fill image wholeFillId_ drawn whole once, so that a redraw copies the
    // part it shows. A cache, made while drawing the frame.
    mutable SkinLayer wholeFill_;
    mutable int wholeFillId_ = 0;
};
