/*
 * Hit-tests and places the equaliser strip's parts: entry zones, shape buttons, entry boxes, texts
 * and readout rows. Each field's y moves with style s_, by 33 pixels for gain, 36 for frequency
 * and 39 for Q.
 */
#include "controls/StripGeometry.h"

std::optional<StripField> StripGeometry::EntryZoneAt(int y) const {
    // Bounds are open, so at s 0 gain takes y 126 to 138 and frequency starts at 139.
    if (125 + 33 * s_ < y && y < 139 + 33 * s_) return StripField::Gain;
    if (138 + 36 * s_ < y && y < 152 + 36 * s_) return StripField::Freq;
    if (151 + 39 * s_ < y && y < 165 + 39 * s_) return StripField::Q;
    return std::nullopt;
}

std::optional<int> StripGeometry::ShapeAt(QPoint pt) const {
    if (pt.x() >= 16) return std::nullopt;
    for (int shape = 0; shape < 3; ++shape) {
        // Buttons are 18 pixels tall from y 60, with open bounds: y 80 gives shape 1, and y 78
        // gives none.
        const int top = 60 + 18 * shape;
        if (top < pt.y() && pt.y() < top + 18) return shape;
    }
    return std::nullopt;
}

QPoint StripGeometry::EntryBoxAt(StripField f) const {
    switch (f) {
    case StripField::Gain:
        return {3, 123 + 33 * s_};
    case StripField::Freq:
        return {4, 136 + 36 * s_};
    case StripField::Q:
        return {4, 149 + 39 * s_};
    }
    return {};
}

QPoint StripGeometry::TextAt(StripField f) const {
    switch (f) {
    case StripField::Gain:
        return {8, 125 + 33 * s_};
    case StripField::Freq:
        return {9, 138 + 36 * s_};
    case StripField::Q:
        return {5, 151 + 39 * s_};
    }
    return {};
}

QRectF StripGeometry::TextBox(StripField f) const {
    // The readout panel of the strip image: (2, 122 + 33 s), 39 x (44 + 6 s),
    // three rows: gain, frequency, Q.
    const double rowH = (44.0 + 6 * s_) / 3;
    const int row = f == StripField::Gain ? 0 : f == StripField::Freq ? 1 : 2;
    return QRectF(2, 122 + 33 * s_ + rowH * row, 39, rowH);
}
