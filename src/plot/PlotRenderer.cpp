#include "plot/PlotRenderer.h"

#include "controls/SkinDraw.h"
#include "controls/SkinFont.h"
#include "controls/SkinIds.h"
#include "curves/CurveGrid.h"
#include "curves/PageCurves.h"
#include "model/Conversions.h"
#include "model/ParamModel.h"
#include "model/ValueTables.h"
#include "plot/PlotStyle.h"

#include <QFontMetricsF>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

// Shortest decimal form of a table frequency: 1000, 19.7, 20220.
QString FreqText(double hz) {
    std::array<char, 32> buf{};
    const auto res = std::to_chars(buf.data(), buf.data() + buf.size(), static_cast<float>(hz),
                                   std::chars_format::fixed);
    return QString::fromLatin1(buf.data(), res.ptr - buf.data()) + QStringLiteral("Hz");
}

QColor WithAlpha(QRgb rgb, int alpha) {
    QColor c = QColor::fromRgb(rgb);
    c.setAlpha(alpha);
    return c;
}

// Curves are drawn in device pixels; a cosmetic pen takes the raster
// engine's fast line path instead of building an outline to fill. Its width
// is in device pixels, so it is one logical pixel at any density.
QPen CurvePen(const QColor &color, qreal dpr) {
    QPen pen(color, dpr);
    pen.setCosmetic(true);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The colour of a point's curve and marker: a band takes its point number,
// the filters their own colours (the markers with "H" and "L"), so that a
// marker always has its curve's colour whatever the page's band count.
int ColourIndex(const CurvePoint &pt, int j) {
    if (pt.PointKind == CurvePointKind::LowPass) return PlotStyle::kLowPassMarker;
    if (pt.PointKind == CurvePointKind::HighPass) return PlotStyle::kHighPassMarker;
    return j;
}

QChar SystemDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

} // namespace

PlotRenderer::PlotRenderer(const ParamModel &model, const PageCurves &curves, const SkinSet &skins)
    : model_(model), curves_(curves), skins_(skins), decimal_(SystemDecimalSeparator()) {}

bool PlotRenderer::Drawable(int width, int height) {
    return width >= CurveGrid::kMinWidth && height >= PlotGeometry::kMinHeight;
}

bool PlotRenderer::Resize(int width, int height, qreal dpr) {
    if (!Drawable(width, height) || curves_.Grid().Width() != width) return false;
    dpr = dpr > 0 ? dpr : 1;
    if (HasLayers() && width == geometry_.PlotWidth() && height == geometry_.PlotHeight() &&
        dpr == dpr_)
        return false;
    const QSize size(width, height);
    dpr_ = dpr;
    beneathValid_ = false;
    beneathMarkers_.Release();
    background_.Create(size, dpr);
    curvesLayer_.Create(size, dpr);
    final_.Create(size, dpr);
    if (background_.IsNull() || curvesLayer_.IsNull() || final_.IsNull()) {
        // Out of memory for a huge plot: no layers rather than a partial set.
        background_.Release();
        curvesLayer_.Release();
        final_.Release();
        return false;
    }
    geometry_.Resize(width, height);
    DrawBackground();
    curvesLayer_.CopyFrom(background_);
    final_.CopyFrom(background_);
    return true;
}

void PlotRenderer::DrawBackground() {
    if (!HasLayers()) return;
    beneathValid_ = false;
    const PlotGeometry &g = geometry_;
    const CurveGrid &grid = curves_.Grid();
    background_.Image().fill(Qt::black); // under a skin with transparent parts
    QPainter p(&background_.Image());
    p.setRenderHint(QPainter::SmoothPixmapTransform); // the skin is stretched to the plot
    DrawSkinAt(p, skin::PlotBackground, {0, 0}, QSizeF(g.PlotWidth(), g.PlotHeight()));

    p.setPen(CurvePen(QColor::fromRgba(PlotStyle::kGridColor), dpr_));
    for (double decade = 10; decade <= 10000; decade *= 10) {
        const int last = decade < 10000 ? 9 : 2; // 10 ... 90, ..., 10000 and 20000 Hz
        for (int k = 1; k <= last; ++k) {
            const int x = static_cast<int>(std::nearbyint(grid.XAtFreq(decade * k)));
            p.drawLine(x, PlotGeometry::kTop, x, g.PlotBottom());
        }
    }
    static constexpr std::array<int, 7> kLevels = {12, 6, 0, -6, -12, -18, -24};
    for (int db : kLevels) {
        const int y = static_cast<int>(std::nearbyint(g.DbToY(db)));
        p.drawLine(CurveGrid::kLeft, y, g.PlotRight(), y);
    }

    const float labelY = g.DbToY(-25.5f);
    struct FreqLabel {
        double hz;
        const char *text;
        int shift;
    };
    static constexpr std::array<FreqLabel, 5> kFreqLabels = {{{20, "20Hz", 14},
                                                              {100, "100Hz", 14},
                                                              {1000, "1KHz", 14},
                                                              {10000, "10KHz", 14},
                                                              {20000, "20KHz", 16}}};
    const QFontMetricsF metrics(SkinFont());
    for (const FreqLabel &l : kFreqLabels) {
        // Every label whole inside the plot: the last one ends at its edge.
        const QString text = QString::fromLatin1(l.text);
        const double right = g.PlotWidth() - 3 - metrics.horizontalAdvance(text);
        DrawText(p, text, PlotStyle::kAxisLabelColor,
                 {std::min(grid.XAtFreq(l.hz) - l.shift, right), labelY});
    }
    static constexpr std::array<const char *, 7> kLevelLabels = {"+12dB", " +6dB", "  0dB", " -6dB",
                                                                 "-12dB", "-18dB", "-24dB"};
    for (size_t i = 0; i < kLevels.size(); ++i)
        DrawText(p, QString::fromLatin1(kLevelLabels[i]), PlotStyle::kAxisLabelColor,
                 {7, g.DbToY(kLevels[i]) - 6});
}

const std::vector<QPointF> &PlotRenderer::CurvePoints(std::span<const float> row, bool fill) const {
    polyline_.resize(row.size());
    for (size_t i = 0; i < row.size(); ++i)
        polyline_[i] = QPointF(CurveGrid::kLeft + static_cast<double>(i), geometry_.DbToY(row[i]));
    if (fill && !row.empty()) {
        polyline_.front().setY(geometry_.ZeroY());
        polyline_.back().setY(geometry_.ZeroY());
    }
    return polyline_;
}

void PlotRenderer::DrawOtherCurves() {
    if (!HasLayers()) return;
    beneathValid_ = false;
    curvesLayer_.CopyFrom(background_);
    QPainter p(&curvesLayer_.Image());
    p.setRenderHint(QPainter::Antialiasing);
    for (int j = 0; j < curves_.PointCount(); ++j) {
        if (j == curves_.SelectedPoint() || curves_.Point(j).BandOff != 0) continue;
        const auto &pts = CurvePoints(curves_.CurveRows(j), false);
        p.setPen(CurvePen(WithAlpha(PlotStyle::kCurveColors[ColourIndex(curves_.Point(j), j)],
                                    PlotStyle::kPointCurveAlpha),
                          dpr_));
        p.drawPolyline(pts.data(), static_cast<int>(pts.size()));
    }
}

void PlotRenderer::DrawPlot(const PlotLook &look) {
    DrawWhole(look, false);
}

void PlotRenderer::DrawWhole(const PlotLook &look, bool keepBeneath) {
    if (!HasLayers()) return;
    final_.CopyFrom(curvesLayer_);
    {
        QPainter p(&final_.Image());
        DrawSelectedAndTotal(p, look);
    }
    // Kept only for pulses: a drag redraws on every move and needs no copy.
    beneathValid_ = keepBeneath;
    if (keepBeneath) {
        beneathMarkers_.CopyFrom(final_);
        beneathLook_ = look;
    }
    DrawMarkerLayer(look.PulsePhase);
}

bool PlotRenderer::DrawPulse(const PlotLook &look) {
    if (!HasLayers() || !beneathValid_ || look.Phase != beneathLook_.Phase ||
        look.FadeLevel != beneathLook_.FadeLevel) {
        DrawWhole(look, true);
        return false;
    }
    final_.CopyFrom(beneathMarkers_);
    DrawMarkerLayer(look.PulsePhase);
    return true;
}

QRect PlotRenderer::PulseRect() const {
    const std::optional<QPointF> at = SelectedMarkerCentre();
    if (!at) return {};
    const int big = PlotStyle::kPulseMarkerSize;
    // The large look at (x - 19, y - 19), the small one inside it; a pixel
    // of margin for the smooth scale's edge.
    return QRect(int(at->x()) - 20, int(at->y()) - 20, big + 2, big + 2);
}

std::optional<QPointF> PlotRenderer::SelectedMarkerCentre() const {
    if (!SelectedMarkerShown()) return std::nullopt;
    const CurvePoint &pt = curves_.Point(curves_.SelectedPoint());
    return QPointF(std::nearbyint(geometry_.MarkerX(pt, curves_.Grid())), geometry_.MarkerY(pt));
}

void PlotRenderer::DrawMarkerLayer(bool pulse) {
    QPainter p(&final_.Image());
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // Point information only beside a selected marker drawn with its own look.
    if (const std::optional<QPointF> at = DrawMarkers(p, pulse)) DrawPointInfo(p, *at);

    if (Bypassed())
        DrawSkinAt(p, skin::BypassOverlay,
                   {geometry_.PlotWidth() / 2.0 - 100, geometry_.PlotHeight() / 3.0});
}

void PlotRenderer::DrawSelectedAndTotal(QPainter &p, const PlotLook &look) {
    // Smoothed lines, and a smooth scale of the pulsing marker.
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    const int sel = curves_.SelectedPoint();
    const bool hasSelection = sel >= 0 && sel < curves_.PointCount();

    if (hasSelection) {
        const QRgb color = PlotStyle::kCurveColors[ColourIndex(curves_.Point(sel), sel)];
        if (look.Phase == FadePhase::SelectedCurve && look.FadeLevel > 0)
            FillArea(p, curves_.CurveRows(sel),
                     WithAlpha(color, PlotStyle::kSelectedFillAlphaStep * look.FadeLevel));
        const auto &line = CurvePoints(curves_.CurveRows(sel), false);
        p.setPen(CurvePen(WithAlpha(color, PlotStyle::kPointCurveAlpha), dpr_));
        p.drawPolyline(line.data(), static_cast<int>(line.size()));
    }
    if (look.Phase == FadePhase::CombinedCurve && look.FadeLevel > 0)
        FillArea(
            p, curves_.TotalCurve(),
            WithAlpha(PlotStyle::kTotalFillColor, PlotStyle::kTotalFillAlphaStep * look.FadeLevel));
    DrawTotalCurve(p);
}

void PlotRenderer::FillArea(QPainter &p, std::span<const float> row, const QColor &color) const {
    // The area is translucent and its edge lies under the curve drawn next,
    // so smoothing its edge would cost ten times the time for no visible gain.
    const auto &area = CurvePoints(row, true);
    p.save();
    // A steep filter's curve falls far below the scale: its fill stops at
    // the lowest grid line, above the frequency labels.
    p.setClipRect(QRectF(CurveGrid::kLeft, PlotGeometry::kTop,
                         geometry_.PlotRight() - CurveGrid::kLeft,
                         geometry_.DbToY(-24) - PlotGeometry::kTop));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(area.data(), static_cast<int>(area.size()));
    p.restore();
}

void PlotRenderer::DrawTotalCurve(QPainter &p) const {
    // Separate segments: the raster engine draws a wide smoothed line segment
    // directly, while a wide polyline is outlined as one path first, which
    // takes ten times as long. Columns are one pixel apart, so the joints
    // need no caps.
    const auto &pts = CurvePoints(curves_.TotalCurve(), false);
    segments_.clear();
    for (size_t i = 1; i < pts.size(); ++i) segments_.emplace_back(pts[i - 1], pts[i]);
    QPen pen(QColor::fromRgba(curves_.PlotLocked() ? PlotStyle::kTotalLockedColor
                                                   : PlotStyle::kTotalColor),
             PlotStyle::kTotalCurveWidth);
    pen.setCapStyle(Qt::FlatCap);
    p.setPen(pen);
    p.drawLines(segments_.data(), static_cast<int>(segments_.size()));
}

bool PlotRenderer::SelectedMarkerShown() const {
    const int sel = curves_.SelectedPoint();
    return sel >= 0 && sel < curves_.PointCount() && !MarkerDisabled(curves_.Point(sel));
}

bool PlotRenderer::MarkerDisabled(const CurvePoint &pt) const {
    return curves_.PlotLocked() || pt.BandOff != 0;
}

std::optional<QPointF> PlotRenderer::DrawMarkers(QPainter &p, bool pulse) const {
    const CurveGrid &grid = curves_.Grid();
    std::optional<QPointF> selectedAt;
    for (int j = 0; j < curves_.PointCount(); ++j) {
        const CurvePoint &pt = curves_.Point(j);
        const double x = geometry_.MarkerX(pt, grid);
        const double y = geometry_.MarkerY(pt);
        if (MarkerDisabled(pt)) {
            DrawSkinAt(p, skin::MarkerDisabled, {x - 6, y - 6});
            continue;
        }
        const int t = ColourIndex(pt, j);
        if (j != curves_.SelectedPoint()) {
            DrawSkinAt(p, skin::MarkerFirst + t, {x - 8, y - 8});
            continue;
        }
        const double xs = std::nearbyint(x);
        const int big = PlotStyle::kPulseMarkerSize;
        if (pulse)
            DrawSkinAt(p, skin::MarkerSelectedFirst + t, {xs - 19, y - 19}, QSizeF(big, big));
        else
            DrawSkinAt(p, skin::MarkerSelectedFirst + t, {xs - 16, y - 16});
        selectedAt = QPointF(xs, y);
    }
    return selectedAt;
}

void PlotRenderer::DrawPointInfo(QPainter &p, QPointF at) const {
    const CurvePoint &pt = curves_.Point(curves_.SelectedPoint());
    QStringList lines;
    if (!pt.IsFilter()) {
        if (pt.BandOff != 0) return;
        const int q = Conversions::ClampQIndex(pt.QType != 0 ? pt.SQ : pt.Q);
        lines << FreqText(PlotGeometry::FreqOf(pt.Freq))
              << Conversions::GainText(pt.GainOrType, decimal_) + QStringLiteral("dB")
              << Conversions::QText(q, decimal_) + QStringLiteral(" Q");
    } else if (pt.Freq == ValueTables::kFreqMinIndex || pt.Freq == ValueTables::kFreqMaxIndex) {
        lines << QStringLiteral("OFF");
    } else {
        lines << FreqText(PlotGeometry::FreqOf(pt.Freq));
    }
    DrawInfoBlock(p, lines, at);
}

void PlotRenderer::DrawInfoBlock(QPainter &p, const QStringList &lines, QPointF marker) const {
    // The block sits beside the marker, clear of the pulsing ring (40
    // pixels across), on a dark plate so that curves under it do not hide
    // it, and whole inside the plot above the frequency labels.
    const QFontMetricsF metrics(SkinFont());
    double w = 0;
    for (const QString &line : lines) w = std::max(w, metrics.horizontalAdvance(line));
    const double lineH = 12, pad = 3;
    const QSizeF size(w + 2 * pad, lineH * lines.size() + 2 * pad - 1);
    const QRectF plate = InfoBlockPlace(size, marker);
    const double x = plate.left(), y = plate.top();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 150));
    p.drawRoundedRect(plate, 3, 3);
    p.restore();
    for (int i = 0; i < int(lines.size()); ++i)
        DrawText(p, lines[i], PlotStyle::kPointInfoColor, {x + pad, y + pad - 1 + lineH * i});
}

QRectF PlotRenderer::InfoBlockPlace(QSizeF size, QPointF marker) const {
    const double ring = PlotStyle::kPulseMarkerSize / 2.0 + 3;
    const double left = CurveGrid::kLeft + 1, right = geometry_.PlotRight() - 1;
    const double top = PlotGeometry::kTop, bottom = geometry_.DbToY(-25.5f) - 2;
    double x = marker.x() + ring;
    if (x + size.width() > right) x = marker.x() - ring - size.width();
    x = std::clamp(x, left, std::max(left, right - size.width()));
    const double y =
        std::clamp(marker.y() - size.height() / 2, top, std::max(top, bottom - size.height()));
    return QRectF(QPointF(x, y), size);
}

bool PlotRenderer::Bypassed() const {
    const int addr = ParamModel::BypassAddr(curves_.Page(), curves_.EffectEqGroup());
    return addr >= 0 && addr < kAddrCount && model_.ParamStore()[0][addr].Value == 1;
}

void PlotRenderer::DrawSkinAt(QPainter &p, int id, QPointF at, QSizeF size) const {
    // An empty size draws the image at its natural size.
    const bool scaled = size.isValid() && !size.isEmpty();
    DrawSkin(skins_, p, id, at.x(), at.y(), 0, scaled ? size.width() : 0,
             scaled ? size.height() : 0);
}

void PlotRenderer::DrawText(QPainter &p, const QString &text, QRgb argb, QPointF at) const {
    DrawTextAt(p, text, argb, at, 0);
}
