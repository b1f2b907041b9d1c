/*
 * Draws slider tracks and scales: Slot gives a dark inset slot with fully rounded ends, and Fill
 * lays a glowing gradient bar inside it. Ticks spaces Tick calls along a track, and Tick and Mark
 * share Across so their one-pixel lines land on whole pixels. KnobScale draws the arc of ticks and
 * end dots around a knob. The drawing helpers leave the caller's pen, brush and hints as they
 * found them.
 */
#include "Grooves.h"

#include <QLinearGradient>
#include <QtMath>

namespace groove {

void Slot(QPainter &p, const QRectF &r) {
    // Half the shorter side gives a pill shape; a 6x200 slot gets radius 3.
    const double radius = std::min(r.width(), r.height()) / 2;
    paint::InsetBox(p, r, radius, QColor(4, 4, 6));
}

void Fill(QPainter &p, const QRectF &r, const FillColours &c, bool vertical) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The bar sits 1 pixel inside the slot, while the halo reaches 1.5 pixels past the slot's edge
    // at alpha 40.
    const QRectF core = r.adjusted(1, 1, -1, -1);
    const double radius = std::min(core.width(), core.height()) / 2;
    // Halo first, then the bar.
    p.setPen(Qt::NoPen);
    p.setBrush(paint::Alpha(c.hi, 40));
    p.drawRoundedRect(r.adjusted(-1.5, -1.5, 1.5, 1.5), radius + 1.5, radius + 1.5);
    // Horizontal fills start the gradient at the right, so `hi` sits at the right-hand end.
    QLinearGradient g = vertical ? QLinearGradient(core.topLeft(), core.bottomLeft())
                                 : QLinearGradient(core.topRight(), core.topLeft());
    g.setColorAt(0, c.hi.lighter(115));
    g.setColorAt(1, c.lo);
    p.setBrush(g);
    p.drawRoundedRect(core, radius, radius);
    // A bright core line gives the bar depth.
    QLinearGradient shine = vertical ? QLinearGradient(core.topLeft(), core.topRight())
                                     : QLinearGradient(core.topLeft(), core.bottomLeft());
    shine.setColorAt(0, QColor(255, 255, 255, 0));
    shine.setColorAt(0.45, QColor(255, 255, 255, 70));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setBrush(shine);
    p.drawRoundedRect(core, radius, radius);
    p.restore();
}

namespace {

// A one-pixel line across the track at `at`, from offset a to b.
void Across(QPainter &p, QPointF at, double a, double b, bool vertical) {
    if (vertical) {
        // floor + 0.5 puts a one-pixel line on a pixel centre, keeping it sharp with antialiasing
        // off.
        const double y = std::floor(at.y()) + 0.5;
        p.drawLine(QPointF(at.x() + a, y), QPointF(at.x() + b, y));
    } else {
        const double x = std::floor(at.x()) + 0.5;
        p.drawLine(QPointF(x, at.y() + a), QPointF(x, at.y() + b));
    }
}

} // namespace

void Ticks(QPainter &p, QPointF from, QPointF to, int count, double a, double b, int major,
           bool vertical) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    // Includes both ends, so count + 1 ticks. With count 10 and major 5, ticks 0, 5 and 10 are
    // major; major 0 makes every tick minor.
    for (int i = 0; i <= count; ++i)
        Tick(p, from + (to - from) * (double(i) / count), a, b, major > 0 && i % major == 0,
             vertical);
    p.restore();
}

void Tick(QPainter &p, QPointF at, double a, double b, bool major, bool vertical) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(major ? pal::TextDim : pal::Tick, 1));
    // Minor ticks are shorter, on the side away from the track.
    Across(p, at, major ? a : a + (b - a) * 0.35, b, vertical);
    p.restore();
}

void Mark(QPainter &p, QPointF at, double a, double b, bool vertical) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(paint::Alpha(pal::Amber, 200), 1));
    Across(p, at, a, b, vertical);
    p.restore();
}

void KnobScale(QPainter &p, QPointF c) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i <= 20; ++i) {
        // 21 ticks, 13.3 degrees apart. Angle 0 points straight up and positive angles go
        // clockwise, because y grows downward. Majors fall at -133, -66.5, 0, 66.5 and 133.
        const double rad = qDegreesToRadians(-133 + 266.0 * i / 20);
        const QPointF d(std::sin(rad), -std::cos(rad));
        const bool major = i % 5 == 0;
        p.setPen(
            QPen(major ? pal::TextDim : pal::Tick, major ? 2 : 1, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c + d * 47, c + d * (major ? 56 : 52));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Amber);
    // Amber dots at radius 60, beyond the tick ends, mark the two limits of travel.
    for (double deg : {-133.0, 133.0}) {
        const double rad = qDegreesToRadians(deg);
        p.drawEllipse(c + QPointF(std::sin(rad), -std::cos(rad)) * 60, 1.8, 1.8);
    }
    p.restore();
}

} // namespace groove
