#pragma once

#include <QRgb>

#include <array>

// Colours and sizes of the response plot.
namespace PlotStyle {

// One colour per point number (RGB; the alpha is chosen where drawn).
inline constexpr std::array<QRgb, 17> kCurveColors = {
    qRgb(82, 231, 51),  qRgb(58, 139, 228), qRgb(192, 26, 230), qRgb(244, 33, 41),
    qRgb(88, 0, 248),   qRgb(190, 255, 8),  qRgb(27, 180, 255), qRgb(41, 255, 169),
    qRgb(108, 183, 94), qRgb(95, 138, 180), qRgb(162, 87, 182), qRgb(188, 84, 86),
    qRgb(111, 79, 191), qRgb(164, 198, 78), qRgb(84, 159, 194), qRgb(150, 100, 32),
    qRgb(244, 33, 41),
};

inline constexpr QRgb kGridColor = 0x40808080;
inline constexpr QRgb kAxisLabelColor = 0xFFAAAAAA;
inline constexpr QRgb kPointInfoColor = 0xB0FFFFFF;
inline constexpr QRgb kTotalColor = 0xFFFFC800;
inline constexpr QRgb kTotalLockedColor = 0xFF828282;
inline constexpr QRgb kTotalFillColor = 0x00FFFF00; // alpha from the fade level
inline constexpr int kPointCurveAlpha = 0x70;
inline constexpr double kTotalCurveWidth = 2.0;
inline constexpr int kSelectedFillAlphaStep = 13; // per fade level
inline constexpr int kTotalFillAlphaStep = 10;    // per fade level

// Marker offsets of the filters into the marker skins; a band uses its
// point number.
inline constexpr int kLowPassMarker = 15;
inline constexpr int kHighPassMarker = 16;

inline constexpr int kPulseMarkerSize = 40; // the selected marker's large look

} // namespace PlotStyle
