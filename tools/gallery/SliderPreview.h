#pragma once

#include <QPoint>
#include <QString>

class QPainter;
class SkinSet;

// Slider looks composed from the skin images the way the slider control
// lays them out, so the set can be judged in context before every control
// exists. Positions are in the slider's own pixels.
namespace preview {

enum class State { Normal, Focused, Greyed, Dancing };

// Fader (slider type 0): position p of 150, value text, mute state.
void Fader(QPainter &p, const SkinSet &skins, QPoint at, int position, bool muted, State state);
// Band strip (type 1) of style s at position p of 360.
void Strip(QPainter &p, const SkinSet &skins, QPoint at, int style, int position, int shape,
           bool off, State state, const QString &freq, const QString &q);
// Horizontal slider on track 135 (150 x 40) with the readout at `readoutX`.
void TallSlider(QPainter &p, const SkinSet &skins, QPoint at, double fraction, int readoutX,
                const QString &text, State state);
// Horizontal slider on track 140 (136 x 26) with the readout at 138.
void Slider(QPainter &p, const SkinSet &skins, QPoint at, double fraction, const QString &text,
            State state);
// Common level slider (type 6, 182 x 28).
void LevelSlider(QPainter &p, const SkinSet &skins, QPoint at, double fraction, bool muted,
                 const QString &text);
// Knob (type 5, 127 x 167) at position p of 80.
void Knob(QPainter &p, const SkinSet &skins, QPoint at, int position, bool greyed);

} // namespace preview
