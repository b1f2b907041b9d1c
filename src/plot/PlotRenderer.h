#pragma once

#include <QStringList>

#include "controls/SkinLayer.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotLook.h"

#include <QChar>
#include <QImage>
#include <QLineF>
#include <QPointF>
#include <QRect>

#include <optional>
#include <span>
#include <vector>

class ParamModel;
class PageCurves;
class QColor;
class QPainter;
class QString;
class SkinSet;

// Draws the response plot into three off-screen layers of the plot's size:
// the background (skin, grid, labels; drawn once per size), the curves of
// the points that are not selected (redrawn when the page or the selection
// changes) and the finished plot. Nothing here is a widget, so the same
// drawing serves the console and the command-line renderer.
class PlotRenderer {
public:
    // The page drawn is the one the curves were last built for.
    PlotRenderer(const ParamModel &model, const PageCurves &curves, const SkinSet &skins);

    // Recreates the layers for a plot W x H and draws the background; the
    // curves' grid must already be W wide. A size with no grid or no scale
    // (a minimised window) is refused and the previous layers stay; a size
    // whose images cannot be allocated leaves no layers. Returns whether the
    // layers were rebuilt. W and H are logical pixels; `dpr` is the device
    // pixels per logical pixel the layers hold (the widget's ratio), so the
    // plot is sharp on a dense screen while every position stays logical.
    bool Resize(int width, int height, qreal dpr = 1);
    static bool Drawable(int width, int height);
    bool HasLayers() const { return !background_.IsNull(); }
    const PlotGeometry &Geometry() const { return geometry_; }

    // Texts of gains and Q use the user's decimal separator.
    void SetDecimalSeparator(QChar separator) { decimal_ = separator; }

    void DrawBackground();
    void DrawOtherCurves();
    void DrawPlot(const PlotLook &look);
    // A drawing for a pulse: the same result as DrawPlot's. When nothing but
    // look.PulsePhase changed since the last DrawPulse, only the markers are
    // drawn again over what lay beneath them; otherwise (a DrawPlot, a new
    // page or selection, another fade step since) the whole plot is drawn,
    // what lies beneath the markers kept for the next pulse, and the result
    // is false.
    bool DrawPulse(const PlotLook &look);
    // Where a pulse changes the finished plot: the selected marker at its
    // large size (empty without a selected marker on show).
    QRect PulseRect() const;
    // Whether DrawPlot shows the selected marker with its own (pulsing)
    // look: a selected point that is on the plot, neither locked nor off.
    bool SelectedMarkerShown() const;

    // Where the selected point's information goes for a block of `size`
    // beside a marker: right of the pulsing ring, or left of it near the
    // right edge, and whole inside the plot above the frequency labels.
    QRectF InfoBlockPlace(QSizeF size, QPointF marker) const;

    const QImage &BackgroundLayer() const { return background_.Image(); }
    const QImage &CurvesLayer() const { return curvesLayer_.Image(); }
    const QImage &FinalLayer() const { return final_.Image(); }

private:
    // The curve as a polyline through its columns; fill: first and last
    // points moved onto the 0 dB line so that the area to it can be filled.
    const std::vector<QPointF> &CurvePoints(std::span<const float> row, bool fill) const;
    // Returns where the selected marker was drawn with its own look, if it was.
    std::optional<QPointF> DrawMarkers(QPainter &painter, bool pulse) const;
    // The markers, the selected point's information and the bypass overlay.
    void DrawMarkerLayer(bool pulse);
    void DrawSelectedAndTotal(QPainter &painter, const PlotLook &look);
    void DrawWhole(const PlotLook &look, bool keepBeneath);
    std::optional<QPointF> SelectedMarkerCentre() const;
    bool MarkerDisabled(const CurvePoint &pt) const;
    void FillArea(QPainter &painter, std::span<const float> row, const QColor &color) const;
    void DrawTotalCurve(QPainter &painter) const;
    void DrawPointInfo(QPainter &painter, QPointF at) const;
    void DrawInfoBlock(QPainter &painter, const QStringList &lines, QPointF marker) const;
    bool Bypassed() const;
    void DrawSkinAt(QPainter &painter, int id, QPointF at, QSizeF size = {}) const;
    void DrawText(QPainter &painter, const QString &text, QRgb argb, QPointF at) const;

    const ParamModel &model_;
    const PageCurves &curves_;
    const SkinSet &skins_;
    PlotGeometry geometry_;
    QChar decimal_;
    qreal dpr_ = 1;
    SkinLayer background_;
    SkinLayer curvesLayer_;
    SkinLayer final_;
    SkinLayer beneathMarkers_; // final_ before the markers, for DrawPulse
    bool beneathValid_ = false;
    PlotLook beneathLook_;
    mutable std::vector<QPointF> polyline_; // reused between drawings
    mutable std::vector<QLineF> segments_;
};
