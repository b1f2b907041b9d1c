/*
 * Provides the low-level painting pieces for skins: fonts, alpha-adjusted colours, brushed metal,
 * button faces in four looks, inset boxes, LEDs, shadowed and glowing captions, and screws. Every
 * function that paints saves the painter state and restores it before returning, so calls can be
 * layered in any order. Output depends only on the arguments; Brushed takes a seed, so the same
 * seed always gives the same streaks.
 */
#include "Paint.h"

#include <QFontDatabase>
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <random>

namespace paint {

QFont Font(double pixels, bool bold, bool condensed) {
    // Static, so the font database is queried only once per process.
    static const bool hasDroid =
        QFontDatabase::families().contains(QStringLiteral("Droid Sans Fallback"));
    QFont font;
    // Fallback chain: the DejaVu face first, then Droid Sans Fallback only if installed, then AR
    // PL UMing CN.
    QStringList families{condensed ? QStringLiteral("DejaVu Sans Condensed")
                                   : QStringLiteral("DejaVu Sans")};
    if (hasDroid) families << QStringLiteral("Droid Sans Fallback");
    families << QStringLiteral("AR PL UMing CN");
    font.setFamilies(families);
    // The size is truncated to whole pixels: 11.5 becomes 11.
    font.setPixelSize(static_cast<int>(pixels));
    font.setBold(bold);
    if (condensed) font.setStretch(QFont::SemiCondensed);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QColor Alpha(const QColor &c, int alpha) {
    QColor out = c;
    out.setAlpha(alpha);
    return out;
}

void Brushed(QPainter &p, const QRectF &r, const QColor &base, unsigned seed, bool vertical,
             double radius) {
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(r, radius, radius);
    // Clipping to the rounded rectangle keeps the square fill and streaks inside the corners.
    p.setClipPath(clip, Qt::IntersectClip);
    QLinearGradient g(r.topLeft(), vertical ? r.topRight() : r.bottomLeft());
    g.setColorAt(0, base.lighter(118));
    g.setColorAt(0.5, base);
    g.setColorAt(1, base.darker(118));
    p.fillRect(r, g);
    // A fixed seed makes the streak pattern repeat exactly between runs and at every scale.
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> shade(0, 255);
    // One streak per logical row, or per column when vertical. Values below 128 darken up to alpha
    // 12; values of 128 and above lighten up to alpha 7.
    const int n = static_cast<int>(vertical ? r.width() : r.height());
    for (int i = 0; i < n; ++i) {
        const int s = shade(rng);
        const QColor c =
            s < 128 ? QColor(0, 0, 0, (128 - s) / 10) : QColor(255, 255, 255, (s - 128) / 16);
        p.setPen(c);
        if (vertical)
            p.drawLine(QPointF(r.left() + i + 0.5, r.top()),
                       QPointF(r.left() + i + 0.5, r.bottom()));
        else
            p.drawLine(QPointF(r.left(), r.top() + i + 0.5), QPointF(r.right(), r.top() + i + 0.5));
    }
    p.restore();
}

void ButtonFace(QPainter &p, const QRectF &r, Look look, double radius, const QColor &accent) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the one-pixel outline on pixel centres.
    const QRectF outer = r.adjusted(0.5, 0.5, -0.5, -0.5);
    // Drop shadow / outline.
    p.setPen(QPen(pal::Edge, 1));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    switch (look) {
    case Look::Normal:
        g.setColorAt(0, pal::Face);
        g.setColorAt(1, pal::FaceLo);
        break;
    case Look::Lit:
        // The face takes a tint of the accent, as if lit from behind.
        g.setColorAt(0, QColor::fromRgbF(0.24 + accent.redF() * 0.06, 0.24 + accent.greenF() * 0.04,
                                         0.25 + accent.blueF() * 0.06));
        g.setColorAt(1, QColor::fromRgbF(0.15 + accent.redF() * 0.04, 0.15 + accent.greenF() * 0.02,
                                         0.16 + accent.blueF() * 0.04));
        break;
    case Look::Pressed:
        g.setColorAt(0, QColor(24, 26, 30));
        g.setColorAt(1, QColor(34, 37, 42));
        break;
    case Look::Disabled:
        g.setColorAt(0, QColor(38, 40, 45));
        g.setColorAt(1, QColor(32, 34, 38));
        break;
    }
    p.setBrush(g);
    p.drawRoundedRect(outer, radius, radius);
    // Bevel: light top edge when raised, dark when sunk.
    const QRectF inner = outer.adjusted(1, 1, -1, -1);
    if (look == Look::Pressed) {
        p.setPen(QPen(QColor(0, 0, 0, 120), 1));
        // Bevel lines are shortened by radius/2 at each end so they stay clear of the rounded
        // corners.
        p.drawLine(QPointF(inner.left() + radius / 2, inner.top()),
                   QPointF(inner.right() - radius / 2, inner.top()));
    } else if (look != Look::Disabled) {
        p.setPen(QPen(QColor(255, 255, 255, look == Look::Lit ? 40 : 28), 1));
        p.drawLine(QPointF(inner.left() + radius / 2, inner.top()),
                   QPointF(inner.right() - radius / 2, inner.top()));
        p.setPen(QPen(QColor(0, 0, 0, 70), 1));
        p.drawLine(QPointF(inner.left() + radius / 2, inner.bottom()),
                   QPointF(inner.right() - radius / 2, inner.bottom()));
    }
    // The glow fades upward over 3 pixels into a solid line just above the inner bottom edge.
    if (look == Look::Lit) {
        // Amber light line along the bottom, as if lit from inside.
        QLinearGradient glow(inner.bottomLeft() - QPointF(0, 3), inner.bottomLeft());
        glow.setColorAt(0, Alpha(accent, 0));
        glow.setColorAt(1, Alpha(accent, 150));
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRect(QRectF(inner.left() + 2, inner.bottom() - 3, inner.width() - 4, 3));
        p.setPen(QPen(Alpha(accent, 230), 1));
        p.drawLine(QPointF(inner.left() + 3, inner.bottom() - 0.5),
                   QPointF(inner.right() - 3, inner.bottom() - 0.5));
    }
    p.restore();
}

void InsetBox(QPainter &p, const QRectF &r, double radius, const QColor &fill) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF o = r.adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::InsetEdge);
    // InsetEdge shifted down half a pixel leaves a light lip under the black body drawn next.
    p.drawRoundedRect(o.adjusted(0, 0.5, 0, 0.5), radius, radius);
    p.setBrush(QColor(0, 0, 0));
    p.drawRoundedRect(o.adjusted(0, 0, 0, -0.5), radius, radius);
    QLinearGradient g(o.topLeft(), o.bottomLeft());
    // Dark at the top, full colour at 30% and lighter at the bottom, so the box reads as sunk.
    g.setColorAt(0, fill.darker(140));
    g.setColorAt(0.3, fill);
    g.setColorAt(1, fill.lighter(115));
    p.setBrush(g);
    // The radius is reduced by 1 for the 1-pixel inset and clamped so a radius below 1 never turns
    // negative.
    p.drawRoundedRect(o.adjusted(1, 1, -1, -1), std::max(0.0, radius - 1),
                      std::max(0.0, radius - 1));
    p.restore();
}

void Led(QPainter &p, QPointF c, double radius, const QColor &colour, bool lit) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (lit) {
        // The halo reaches 2.2 times the radius and is painted first, so the body covers its
        // centre.
        QRadialGradient halo(c, radius * 2.2);
        halo.setColorAt(0, Alpha(colour, 110));
        halo.setColorAt(1, Alpha(colour, 0));
        p.setPen(Qt::NoPen);
        p.setBrush(halo);
        p.drawEllipse(c, radius * 2.2, radius * 2.2);
    }
    p.setPen(QPen(pal::Edge, 1));
    // The gradient centre is moved up and left by a third of the radius, so light seems to come
    // from the top left.
    QRadialGradient body(c - QPointF(radius / 3, radius / 3), radius * 1.4);
    if (lit) {
        body.setColorAt(0, colour.lighter(170));
        body.setColorAt(0.5, colour);
        body.setColorAt(1, colour.darker(160));
    } else {
        // Unlit, the body is only a heavily darkened form of the colour.
        body.setColorAt(0, colour.darker(280));
        body.setColorAt(1, colour.darker(600));
    }
    p.setBrush(body);
    p.drawEllipse(c, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, lit ? 150 : 40));
    // A small highlight ellipse, brighter when lit.
    p.drawEllipse(c - QPointF(radius * 0.35, radius * 0.4), radius * 0.35, radius * 0.25);
    p.restore();
}

void Caption(QPainter &p, const QRectF &r, const QString &text, const QColor &colour,
             const QFont &font, int flags) {
    p.save();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    // A one-pixel shadow lifts the text off the face.
    p.setPen(QColor(0, 0, 0, 150));
    // The shadow copy goes 1 pixel lower and is drawn before the real text.
    p.drawText(r.translated(0, 1), flags, text);
    p.setPen(colour);
    p.drawText(r, flags, text);
    p.restore();
}

void GlowCaption(QPainter &p, const QRectF &r, const QString &text, const QColor &colour,
                 const QFont &font, int flags) {
    p.save();
    p.setFont(font);
    p.setPen(Alpha(colour, 45));
    // Four copies offset one pixel each way at alpha 45 form the glow, and Caption then draws the
    // sharp text on top.
    for (const QPointF d : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)})
        p.drawText(r.translated(d), flags, text);
    p.restore();
    Caption(p, r, text, colour, font, flags);
}

void Screw(QPainter &p, QPointF c, double radius) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient g(c - QPointF(radius / 3, radius / 3), radius * 1.5);
    g.setColorAt(0, QColor(120, 124, 132));
    g.setColorAt(1, QColor(40, 42, 47));
    p.setPen(QPen(pal::Edge, 1));
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    p.setPen(QPen(QColor(20, 21, 24), 1.2));
    // The slot is a short line through the centre, tilted so it rises to the right.
    p.drawLine(c + QPointF(-radius * 0.6, radius * 0.3), c + QPointF(radius * 0.6, -radius * 0.3));
    p.restore();
}

} // namespace paint
