#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>

// The console's look in one place: colours and the handful of shapes every
// skin image is built from.
namespace pal {
inline const QColor Void{14, 15, 18};         // deepest background
inline const QColor Panel{33, 36, 42};        // page panels
inline const QColor PanelHi{44, 48, 55};      // panel gradient top
inline const QColor Face{52, 56, 64};         // button face, top
inline const QColor FaceLo{35, 38, 44};       // button face, bottom
inline const QColor Edge{10, 11, 13};         // outlines
inline const QColor Inset{9, 10, 12};         // readouts, grooves
inline const QColor InsetEdge{62, 67, 76};    // lower rim of insets
inline const QColor Text{214, 218, 224};      // captions
inline const QColor TextDim{138, 144, 153};   // unlit captions
inline const QColor Tick{96, 102, 112};       // scale ticks
inline const QColor Amber{255, 176, 58};      // the accent: lit, active
inline const QColor AmberDeep{196, 112, 16};  // lower end of amber fills
inline const QColor Violet{182, 112, 255};    // the dancing program
inline const QColor VioletDeep{112, 52, 200}; //
inline const QColor Red{236, 72, 77};         // mutes, link off
inline const QColor Green{70, 212, 124};      // link up
inline const QColor Grey{92, 97, 105};        // greyed parts
inline const QColor GreyDeep{60, 64, 70};     //
} // namespace pal

// How a button face looks.
enum class Look { Normal, Lit, Pressed, Disabled };

namespace paint {

// Latin text in DejaVu Sans, Chinese in a sans CJK face when installed
// (fonts-droid-fallback), else AR PL UMing.
QFont Font(double pixels, bool bold = false, bool condensed = false);

// A colour with another alpha.
QColor Alpha(const QColor &c, int alpha);

// Fine horizontal (or vertical) grain over `r`, like brushed aluminium
// anodised dark. `seed` keeps every image reproducible.
void Brushed(QPainter &p, const QRectF &r, const QColor &base, unsigned seed, bool vertical = false,
             double radius = 0);

// A raised button face with a bevel; Lit adds the amber glow line,
// Pressed sinks it, Disabled flattens it.
void ButtonFace(QPainter &p, const QRectF &r, Look look, double radius = 3,
                const QColor &accent = pal::Amber);

// A sunken dark box (readouts, grooves).
void InsetBox(QPainter &p, const QRectF &r, double radius = 2, const QColor &fill = pal::Inset);

// A round LED; unlit LEDs are dark glass.
void Led(QPainter &p, QPointF centre, double radius, const QColor &colour, bool lit);

// Text centred (or aligned by `flags`) in `r`.
void Caption(QPainter &p, const QRectF &r, const QString &text, const QColor &colour,
             const QFont &font, int flags = Qt::AlignCenter);

// Text with a soft glow behind it (lit captions).
void GlowCaption(QPainter &p, const QRectF &r, const QString &text, const QColor &colour,
                 const QFont &font, int flags = Qt::AlignCenter);

// A screw head for panel corners.
void Screw(QPainter &p, QPointF centre, double radius);

} // namespace paint
