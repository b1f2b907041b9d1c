// Captions, section plates, unit badges and the program icon.

#include "Catalog.h"

#include "controls/SkinIds.h"

#include <QLinearGradient>
#include <QPainterPath>

namespace {

// An engraved caption plate: dark strip, amber tick at the left.
void DrawSectionPlate(QPainter &p, QSize s, const QString &text) {
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0.5, 0.5, s.width() - 1, s.height() - 1);
    // The strip fades from black at alpha 110 on the left to clear on the right.
    QLinearGradient g(r.topLeft(), r.topRight());
    g.setColorAt(0, QColor(0, 0, 0, 110));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawRoundedRect(r, 3, 3);
    p.setBrush(pal::Amber);
    // The tick is 2.5 wide and inset 3 at top and bottom, so an 18-high plate gets a 12-high tick.
    p.drawRect(QRectF(1, 3, 2.5, s.height() - 6));
    // With empty text only the plate is drawn, which is what CaptionPlate relies on.
    if (!text.isEmpty())
        paint::Caption(p, QRectF(8, 0, s.width() - 8, s.height() - 1), text, pal::Text,
                       paint::Font(12, true), Qt::AlignLeft | Qt::AlignVCenter);
}

void DrawBadge(QPainter &p, QSize s, const QString &text, const QColor &c) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(paint::Alpha(c, 180), 1));
    p.setBrush(paint::Alpha(c.darker(400), 200));
    p.drawRoundedRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), 3, 3);
    // Badges at least 14 high get a 10-point caption and smaller ones 8: L and R get 10, the
    // 12-high unit badges 8.
    paint::Caption(p, QRectF(0, 0, s.width(), s.height()), text, c.lighter(120),
                   paint::Font(s.height() >= 14 ? 10 : 8, true));
}

void DrawTwoLineLabel(QPainter &p, QSize s, const QString &top, const QString &bottom) {
    // Each line gets half the height, 15 of 30 for the reverb labels.
    paint::Caption(p, QRectF(0, 0, s.width(), s.height() / 2.0), top, pal::Text, paint::Font(12));
    paint::Caption(p, QRectF(0, s.height() / 2.0, s.width(), s.height() / 2.0), bottom, pal::Text,
                   paint::Font(12));
}

void DrawAppIcon(QPainter &p, QSize s) {
    p.setRenderHint(QPainter::Antialiasing);
    // Only the frame follows s; the bars and the curve use fixed coordinates laid out for the 64
    // by 64 icon.
    const QRectF r(2, 2, s.width() - 4, s.height() - 4);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(58, 62, 70));
    g.setColorAt(1, QColor(20, 22, 26));
    p.setPen(QPen(pal::Edge, 1.5));
    p.setBrush(g);
    p.drawRoundedRect(r, 12, 12);
    // A response curve over level bars.
    const double heights[] = {14, 26, 36, 22, 30};
    for (int i = 0; i < 5; ++i) {
        // The gradient spans y 52 to 14 for every bar, so taller bars reach further towards the
        // Amber end.
        QLinearGradient bar(0, 52, 0, 14);
        bar.setColorAt(0, pal::AmberDeep);
        bar.setColorAt(1, pal::Amber);
        p.setPen(Qt::NoPen);
        p.setBrush(bar);
        p.drawRoundedRect(QRectF(12 + i * 8.5, 52 - heights[i], 5.5, heights[i]), 2, 2);
    }
    QPainterPath curve;
    curve.moveTo(8, 36);
    curve.cubicTo(20, 36, 22, 14, 32, 18);
    curve.cubicTo(42, 22, 44, 40, 56, 28);
    // The curve is stroked twice, a wide translucent pass under a thin bright one, which gives it
    // a halo.
    p.setPen(QPen(QColor(255, 255, 255, 80), 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);
    p.setPen(QPen(QColor(250, 250, 250), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(curve);
}

} // namespace

void AddBadgeSkins(Catalog &cat) {
    using namespace skin;
    const QStringList sections{"压缩器",     "高通滤波器", "低通滤波器", "均衡器",   "延时",
                               "通道音量",   "回声",       "混响",       "输入选择", "控制对象",
                               "超低音相位", "话筒设置",   "输出设置",   "效果均衡"};
    // Section k gets id SectionFirst + k, so SkinIds must keep fourteen consecutive ids from
    // SectionFirst. Each lambda captures its own copy of the text.
    for (int k = 0; k < sections.size(); ++k)
        cat.Add(SectionFirst + k, {110, 18},
                [t = sections[k]](QPainter &p, QSize s) { DrawSectionPlate(p, s, t); });
    cat.Add(CaptionPlate, {110, 18}, [](QPainter &p, QSize s) { DrawSectionPlate(p, s, {}); });

    const std::initializer_list<std::pair<int, QString>> captions{{CaptionMusic, "音乐"},
                                                                  {CaptionMic, "话筒"},
                                                                  {CaptionEffect, "效果"},
                                                                  {CaptionMode, "模式"}};
    for (const auto &[id, text] : captions)
        cat.Add(id, {40, 20}, [t = text](QPainter &p, QSize s) {
            paint::Caption(p, QRectF(0, 0, s.width(), s.height()), t, pal::Text,
                           paint::Font(13, true));
        });
    cat.Add(BadgeLeft, {14, 14}, [](QPainter &p, QSize s) { DrawBadge(p, s, "L", pal::Amber); });
    cat.Add(BadgeRight, {14, 14}, [](QPainter &p, QSize s) { DrawBadge(p, s, "R", pal::Amber); });
    const std::initializer_list<std::pair<int, QString>> units{
        {UnitDb, "dB"}, {UnitMs, "ms"}, {UnitHz, "Hz"}, {UnitPercent, "%"}, {BadgeEq, "EQ"}};
    // Unit and EQ badges use the dim text colour, while the L and R badges use amber.
    for (const auto &[id, text] : units)
        cat.Add(id, {20, 12},
                [t = text](QPainter &p, QSize s) { DrawBadge(p, s, t, pal::TextDim); });

    cat.Add(LabelReverbSpace, {28, 30},
            [](QPainter &p, QSize s) { DrawTwoLineLabel(p, s, "混响", "空间"); });
    cat.Add(LabelReverbDensity, {28, 30},
            [](QPainter &p, QSize s) { DrawTwoLineLabel(p, s, "混响", "密度"); });
    // The icon's drawing function is passed directly, since it needs nothing captured.
    cat.Add(AppIcon, {64, 64}, DrawAppIcon);
}
