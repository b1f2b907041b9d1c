/*
 * Keeps the slider's design properties and integer position, and turns them into a layout, a size
 * and a device value. Setters that change the geometry go through Relayout, which rebuilds the
 * SliderLayout, fixes the widget size, clamps the position and marks the static layer stale.
 * Setters that change only what is drawn just Refresh. Value and SetValue translate the position
 * through SliderValueMap by ValueType, and carry a mute flag as an added 250 on the sliders that
 * have one. The input and paint files read and change this same state.
 */
#include "controls/MScrollBar.h"

#include "clock/QtClock.h"
#include "controls/SkinFont.h"
#include "controls/SkinIds.h"
#include "controls/SkinSet.h"
#include "controls/SliderHost.h"
#include "controls/SliderValueMap.h"
#include "controls/StripEntry.h"

#include <QEvent>
#include <QLineEdit>
#include <QPainter>

#include <cmath>

MScrollBar::MScrollBar(const SkinSet &skins, QWidget *parent, Clock *clock)
    : BoundControl(parent), skins_(skins) {
    // Both branches give the timer the same tick handler, which drives press-and-hold stepping.
    auto onTick = [this] { OnRepeatTick(); };
    // A QtClock's timers do not refer to the clock, so a passing one will do.
    repeatTimer_ = clock ? clock->CreateTimer(onTick) : QtClock().CreateTimer(onTick);
    // Freq starts at StripEntry's default index rather than 0, for a control that is never given a
    // design.
    d_.Freq = StripEntry::DefaultFreqIndex();
    // Tracking delivers moves with no button held, which keeps hovered_ and lastPointer_ current;
    // keys use lastPointer_ to aim at a strip zone.
    setMouseTracking(true);
    // Key presses reach the slider only after a click has given it focus.
    setFocusPolicy(Qt::ClickFocus);

    // The entry box is a child widget, hidden until a strip press opens it over one of the strip's
    // text fields.
    entryBox_ = new QLineEdit(this);
    entryBox_->setObjectName(QStringLiteral("Text2"));
    // The box sits on its own skin plate, drawn with the frame.
    entryBox_->setFrame(false);
    entryBox_->setAlignment(Qt::AlignCenter);
    entryBox_->setFont(SkinFont());
    entryBox_->setStyleSheet(QStringLiteral(
        "QLineEdit { background: transparent; color: #DDDDDD; padding: 0; margin: 0; }"));
    const QSize entryBox = skins_.Size(skin::EntryBox); // from the header: nothing decoded
    entryBox_->resize(entryBox.isValid() ? entryBox : QSize(38, 14));
    entryBox_->hide();
    // The filter lets arrow keys in the box step the edited field, and it closes the box when the
    // box loses focus.
    entryBox_->installEventFilter(this);
    connect(entryBox_, &QLineEdit::returnPressed, this, &MScrollBar::CommitEntry);

    // Type 0 forces MaxValue 150 and ValueType 10, so a new slider starts as that fader at
    // position 75, with its layout and fixed size set.
    SetScrollBarType(0);
}

MScrollBar::~MScrollBar() = default;

void MScrollBar::SetHost(const SliderHost *host) {
    host_ = host;
    Refresh();
}

// The checks act on the stored copy first; ResetPosition may then overwrite MaxValue and ValueType
// for types 0, 1 and 8 whatever the design held, and Relayout applies the size.
void MScrollBar::ApplyDesign(const SliderDesign &d) {
    d_ = d;
    if (d_.ScrollBarType < 0 || d_.ScrollBarType > 8) d_.ScrollBarType = 0;
    if (d_.MaxValue < 1) d_.MaxValue = 1;
    if (d_.Freq < 0) d_.Freq = StripEntry::DefaultFreqIndex();
    setEnabled(d.Enabled);
    ResetPosition();
    Relayout();
}

SliderDesign MScrollBar::Design() const {
    SliderDesign d = d_;
    d.Enabled = isEnabled();
    return d;
}

void MScrollBar::ResetPosition() {
    // The faders and the strip have fixed ranges and value rules.
    switch (d_.ScrollBarType) {
    case 0:
        d_.MaxValue = 150, d_.ValueType = 10;
        break;
    case 1:
        d_.MaxValue = 360, d_.ValueType = 15;
        break;
    case 8:
        d_.MaxValue = 100, d_.ValueType = 17;
        break;
    default:
        break;
    }
    // Example: type 8 has MaxValue 100, so the thumb starts at 50; a strip always starts at 240 of
    // its 360.
    position_ = d_.ScrollBarType == 1 ? 240 : RoundEven(d_.MaxValue / 2.0);
}

void MScrollBar::SetScrollBarType(int type) {
    d_.ScrollBarType = (type >= 0 && type <= 8) ? type : 0;
    ResetPosition();
    Relayout();
}

void MScrollBar::SetValueType(int valueType) {
    d_.ValueType = valueType;
    Relayout();
}

void MScrollBar::SetMaxValue(int maxValue) {
    d_.MaxValue = maxValue < 1 ? 1 : maxValue;
    if (position_ > d_.MaxValue) position_ = d_.MaxValue;
    Refresh();
}

float MScrollBar::Value() const {
    const double v = SliderValueMap::ValueOf(d_.ValueType, position_);
    // Example: on a type 0 fader whose position maps to 12, with the mute flag set, this reports
    // 262.
    return float(CarriesMute() && muteFlag_ ? v + 250 : v);
}

void MScrollBar::SetValue(float value) {
    double v = value;
    if (CarriesMute()) {
        // This is the inverse of Value: 262 on a type 0 fader sets the mute flag and positions for
        // 12. Where no mute is carried, the whole value goes to PositionOf.
        muteFlag_ = v >= 250;
        if (muteFlag_) v -= 250;
    }
    SetPositionClamped(SliderValueMap::PositionOf(d_.ValueType, v));
    Refresh();
}

void MScrollBar::SetPositionClamped(double p) {
    position_ = ClampPosition(p, d_.MaxValue);
}

void MScrollBar::SetTVisible(bool on) {
    d_.TVisible = on;
    // Hiding the control ends any hold, entry, drag and open gesture, so GestureEnded still
    // follows the GestureStarted of a press cut short.
    if (!on) {
        StopRepeat();
        CloseEntry();
        drag_ = DragKind::None;
        EndGesture();
    }
    Refresh();
}

void MScrollBar::SetForceShowFocus(bool on) {
    forceShowFocus_ = on;
    Refresh();
}

void MScrollBar::SetHScrollSize(int v) {
    d_.HScrollSize = v;
    Relayout();
}

void MScrollBar::SetLabelID(int id) {
    d_.LabelID = id;
    Relayout();
}

void MScrollBar::SetEQNormalStyle(int style) {
    d_.EQNormalStyle = style;
    Relayout();
}

void MScrollBar::SetEQdisabled(bool off) {
    eqDisabled_ = off;
    Refresh();
}

void MScrollBar::SetQType(int qType) {
    d_.QType = qType;
    Refresh();
}

void MScrollBar::SetFreq(int index) {
    d_.Freq = index;
    Refresh();
}

void MScrollBar::SetQ(int index) {
    d_.q = index;
    Refresh();
}

void MScrollBar::SetSQ(int index) {
    d_.sQ = index;
    Refresh();
}

void MScrollBar::SetMuteRAMindex(int addr) {
    d_.MuteRAMindex = addr;
    Refresh();
}

bool MScrollBar::Greyed() const {
    // A null host means never greyed; both host answers are needed, with -1 from PerBassMode for
    // this control's address.
    return host_ && host_->BassAutoControlOn() && host_->PerBassMode(Addr()) == -1;
}

bool MScrollBar::InputAllowed() const {
    // Every input path checks this afresh, so a hidden, disabled or greyed slider ignores input
    // even in the middle of a press.
    return d_.TVisible && isEnabled() && !Greyed();
}

QString MScrollBar::DisplayText() const {
    // The strip's raw gain is the position plus 10, the same offset that BandFieldsOf uses.
    if (d_.ScrollBarType == 1) return StripEntry::GainBoxText(position_ + 10);
    return SliderValueMap::Text(d_.ValueType, position_);
}

void MScrollBar::Relayout() {
    layout_ = SliderLayout::For(d_.ScrollBarType, d_.ValueType, d_.EQNormalStyle, d_.HScrollSize,
                                d_.LabelID);
    setFixedSize(layout_.size);
    if (position_ > d_.MaxValue) position_ = d_.MaxValue;
    BkGround_Init();
}

void MScrollBar::paintEvent(QPaintEvent *) {
    EnsureLayers();
    QPainter p(this);
    if (!d_.TVisible) {
        p.fillRect(rect(), QColor(255, 0, 0));
        return;
    }
    frame_.DrawOnto(p);
}

void MScrollBar::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    // Hosts may disable a slider for a moment inside its own Edited handler;
    // a drag in progress survives that, since every input path checks the
    // state afresh. Only the recording-delay fader looks different.
    if (event->type() == QEvent::EnabledChange && d_.ScrollBarType == 8) Refresh();
}
