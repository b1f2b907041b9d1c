#pragma once

#include "Paint.h"

#include <QPointF>

// Slider tracks: the dark slot, its lit fill and the scale ticks, shared by
// faders, band strips and horizontal sliders so that all of them match.
namespace groove {

// The colours of a lit fill.
struct FillColours {
    QColor hi, lo;
};
inline const FillColours Lit{pal::Amber, pal::AmberDeep};
inline const FillColours Dance{pal::Violet, pal::VioletDeep};
inline const FillColours Greyed{QColor(118, 123, 131), QColor(74, 78, 85)};
inline const FillColours Muted{QColor(190, 70, 74), QColor(110, 36, 40)};

// The empty slot.
void Slot(QPainter &p, const QRectF &r);
// The fill inside a slot of rectangle `r`: a glowing bar running from `hi`
// (top, or right for horizontal) to `lo`.
void Fill(QPainter &p, const QRectF &r, const FillColours &c, bool vertical);
// Scale ticks across a track: `count` + 1 ticks between `from` and `to`
// (track centres), each from offset a to b beside the track line; every
// `major`-th tick is longer and brighter.
void Ticks(QPainter &p, QPointF from, QPointF to, int count, double a, double b, int major,
           bool vertical);
// One tick; minor ticks are shorter.
void Tick(QPainter &p, QPointF at, double a, double b, bool major, bool vertical);
// One emphasised tick (unity gain).
void Mark(QPainter &p, QPointF at, double a, double b, bool vertical);

// The scale around a knob turning about `centre`: 266 degrees from -133 to
// +133, ticks from radius 47 out. Drawn as skin 157 and under the knobs of
// the recording window's background.
void KnobScale(QPainter &p, QPointF centre);

} // namespace groove
