#pragma once

#include <QPoint>
#include <QRectF>

#include <optional>

// The three fields of an equaliser band that the strip's entry box edits.
enum class StripField { Gain = 0, Freq = 1, Q = 2 };

// Zones and text places of the equaliser strip, for strip style s (0 or 1;
// style 1 is the taller strip with a longer track).
class StripGeometry {
public:
    explicit StripGeometry(int eqNormalStyle) : s_(eqNormalStyle == 1 ? 1 : 0) {}

    bool InOnOffZone(int y) const { return 166 + 42 * s_ < y && y < 177 + 42 * s_; }

    // Entry zones span the whole width and are tested gain, frequency, Q.
    std::optional<StripField> EntryZoneAt(int y) const;

    // Band shape of the shape button under pt: 0 peaking, 1 low shelf, 2 high shelf.
    std::optional<int> ShapeAt(QPoint pt) const;

    QPoint EntryBoxAt(StripField f) const;
    QPoint TextAt(StripField f) const;
    int TextWidth(StripField f) const { return f == StripField::Q ? 5 : 4; }
    // The row of the strip's readout panel that shows a field's text.
    QRectF TextBox(StripField f) const;
    QPoint OnOffAt() const { return {17, 166 + 42 * s_}; }
    static QPoint ShapeButtonAt(int shape) { return {0, 60 + 18 * shape}; }

private:
    int s_;
};
