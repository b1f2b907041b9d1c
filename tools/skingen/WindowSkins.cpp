// Window pieces: page panel, bars, the secondary windows' backgrounds.

#include "Catalog.h"
#include "Grooves.h"

#include "controls/SkinIds.h"
#include "controls/SkinLayouts.h"

#include <QLinearGradient>

namespace {

// A framed brushed panel with corner screws.
void DrawPanelBack(QPainter &p, QSize s, unsigned seed, bool screws) {
    // Draws a brushed fill, then a faint highlight along the top and left inner edges and a dark
    // 1-pixel frame. Optional screws sit 8 pixels in from each corner.
    const QRectF r(0, 0, s.width(), s.height());
    paint::Brushed(p, r, pal::Panel, seed, false, 0);
    // Antialiasing stays off when this returns, so DrawWindowBack's lines also land on whole
    // pixels.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(255, 255, 255, 20));
    p.drawLine(1, 1, s.width() - 2, 1);
    p.drawLine(1, 1, 1, s.height() - 2);
    p.setPen(QColor(0, 0, 0, 160));
    p.drawRect(0, 0, s.width() - 1, s.height() - 1);
    if (screws)
        for (QPointF c : {QPointF(8, 8), QPointF(s.width() - 8, 8), QPointF(8, s.height() - 8),
                          QPointF(s.width() - 8, s.height() - 8)})
            paint::Screw(p, c, 3.5);
}

// A recessed group area.
void DrawGroup(QPainter &p, const QRectF &r, const QString &title = {}) {
    // The save/restore pair keeps this group's settings from leaking into the labels drawn after
    // it.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 0, 120), 1));
    p.setBrush(QColor(0, 0, 0, 45));
    // A dark outer outline with a faint light one 1 pixel inside makes the area look recessed.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setPen(QPen(QColor(255, 255, 255, 14), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    // The title is only drawn when one is given. It goes in a 16-high band that starts 3 pixels
    // below the top and is inset 10 pixels at each side.
    if (!title.isEmpty())
        paint::Caption(p, QRectF(r.left() + 10, r.top() + 3, r.width() - 20, 16), title, pal::Amber,
                       paint::Font(12, true), Qt::AlignLeft | Qt::AlignVCenter);
    p.restore();
}

// The window background of a secondary window: a heading band and panel.
void DrawWindowBack(QPainter &p, QSize s, unsigned seed, const QString &heading) {
    DrawPanelBack(p, s, seed, true);
    // A gradient band over rows 1 to 33, a dark line at 34 and a light line at 35 form the heading
    // groove. An amber bar at (18, 11) sits before the heading text, which starts at x 28.
    QLinearGradient band(0, 0, 0, 34);
    band.setColorAt(0, QColor(255, 255, 255, 16));
    band.setColorAt(1, QColor(0, 0, 0, 40));
    p.fillRect(QRectF(1, 1, s.width() - 2, 33), band);
    p.setPen(QColor(0, 0, 0, 150));
    p.drawLine(1, 34, s.width() - 2, 34);
    p.setPen(QColor(255, 255, 255, 18));
    p.drawLine(1, 35, s.width() - 2, 35);
    p.setPen(Qt::NoPen);
    p.setBrush(pal::Amber);
    p.drawRect(QRectF(18, 11, 3, 14));
    paint::GlowCaption(p, QRectF(28, 0, 300, 35), heading, QColor(238, 240, 244),
                       paint::Font(15, true), Qt::AlignLeft | Qt::AlignVCenter);
}

// A label right-aligned before a control at `at`, centred on line y.
void DrawLabelBefore(QPainter &p, layout::Place at, double centreY, const QString &text,
                     double width = 90) {
    // The label box ends 8 pixels before at.x and is 32 high, centred on at.y + centreY. With
    // width 80 and at.x = 300, it spans x 212 to 292.
    paint::Caption(p, QRectF(at.x - width - 8, at.y + centreY - 16, width, 32), text, pal::Text,
                   paint::Font(12), Qt::AlignRight | Qt::AlignVCenter);
}

void DrawSetBack(QPainter &p, QSize s) {
    // Each window passes its own seed (307, 308, 309; the bars and panels use 304 to 306 and the
    // tile 268), so the grain differs between images yet repeats from run to run.
    DrawWindowBack(p, s, 307, QStringLiteral("开机设置"));
    using namespace layout::set;
    DrawGroup(p, QRectF(12, 44, 206, 182));
    DrawGroup(p, QRectF(228, 44, 500, 182));
    const char *combos[] = {"开机模式", "保存模式", "音乐激励", "音乐增益"};
    // Combo must hold at least 4 places and Slider at least 6.
    for (int i = 0; i < 4; ++i) DrawLabelBefore(p, Combo[i], 10, QString::fromUtf8(combos[i]), 80);
    const char *sliders[] = {"最大音乐音量", "最大话筒音量", "最大效果音量",
                             "开机音乐音量", "开机话筒音量", "开机效果音量"};
    for (int i = 0; i < 6; ++i)
        DrawLabelBefore(p, Slider[i], 26, QString::fromUtf8(sliders[i]), 80);
}

void DrawEffectBack(QPainter &p, QSize s) {
    DrawWindowBack(p, s, 308, QStringLiteral("专业设置"));
    using namespace layout::effect;
    DrawGroup(p, QRectF(12, 44, 500, 182));
    const char *labels[] = {"高频阻尼", "早期\n高频阻尼", "后期\n高频阻尼", "早期\n反射音量",
                            "后期\n反射音量"};
    const bool hertz[] = {true, true, true, false, false};
    for (int i = 0; i < 5; ++i) {
        DrawLabelBefore(p, Slider[i], 26, QString::fromUtf8(labels[i]), 64);
        // Only the first three sliders get an "Hz" caption, placed 150 pixels right of the slider
        // and 18 below its top.
        if (hertz[i])
            paint::Caption(p, QRectF(Slider[i].x + 150, Slider[i].y + 18, 22, 16),
                           QStringLiteral("Hz"), pal::TextDim, paint::Font(10),
                           Qt::AlignLeft | Qt::AlignVCenter);
    }
}

void DrawRecBack(QPainter &p, QSize s) {
    DrawWindowBack(p, s, 309, QStringLiteral("录音调节"));
    using namespace layout::rec;
    const char *names[] = {"音乐音量 L", "音乐音量 R", "话筒音量",  "回声音量 L",
                           "回声音量 R", "混响音量 L", "混响音量 R"};
    for (int row = 0; row < 2; ++row) {
        const double top = RowTop[row];
        // Each row's group starts 30 pixels above the row top and is 222 high.
        DrawGroup(p, QRectF(12, top - 30, s.width() - 24, 222));
        paint::GlowCaption(p, QRectF(18, top, 80, 150), row == 0 ? "REC.L" : "REC.R", pal::Amber,
                           paint::Font(18, true), Qt::AlignCenter);
        for (int i = 0; i < 7; ++i) {
            // Adding 33 puts the caption over the fader's thumb line, matching kFaderX in the
            // 74-wide fader image.
            const double cx = FaderLeft + FaderPitch * i + 33;
            paint::Caption(p, QRectF(cx - 41, top - 24, 82, 18), QString::fromUtf8(names[i]),
                           pal::Text, paint::Font(12));
        }
        paint::Caption(p, QRectF(DelayLeft + 33 - 45, top - 24, 90, 18),
                       row == 0 ? QStringLiteral("录音L延时") : QStringLiteral("录音R延时"),
                       pal::Text, paint::Font(12));
        paint::Caption(p, QRectF(KnobLeft, top - 24, 127, 18),
                       row == 0 ? QStringLiteral("录音L输出音量") : QStringLiteral("录音R输出音量"),
                       pal::Text, paint::Font(12));
        // The knob (slider type 5) turns about the centre of its 127-pixel image.
        groove::KnobScale(p, QPointF(KnobLeft + 63.5, top + 63.5));
        // Separators between the mix, the delay and the output.
        p.setPen(QColor(0, 0, 0, 110));
        // Each separator is a dark line with a light one a pixel to its right, 5 pixels before the
        // delay and 40 before the knob.
        p.drawLine(QPointF(DelayLeft - 5, top - 20), QPointF(DelayLeft - 5, top + 182));
        p.drawLine(QPointF(KnobLeft - 40, top - 20), QPointF(KnobLeft - 40, top + 182));
        p.setPen(QColor(255, 255, 255, 16));
        p.drawLine(QPointF(DelayLeft - 4, top - 20), QPointF(DelayLeft - 4, top + 182));
        p.drawLine(QPointF(KnobLeft - 39, top - 20), QPointF(KnobLeft - 39, top + 182));
    }
}

void DrawBar(QPainter &p, QSize s, unsigned seed) {
    // Draws a brushed bar with a light top row and a dark bottom row.
    paint::Brushed(p, QRectF(0, 0, s.width(), s.height()), QColor(38, 41, 47), seed);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(255, 255, 255, 22));
    p.drawLine(0, 0, s.width(), 0);
    p.setPen(QColor(0, 0, 0, 170));
    p.drawLine(0, s.height() - 1, s.width(), s.height() - 1);
}

} // namespace

void AddWindowSkins(Catalog &cat) {
    using namespace skin;
    cat.Add(PagePanel, {959, 253}, [](QPainter &p, QSize s) { DrawPanelBack(p, s, 304, true); });
    cat.Add(BottomBar, {955, 25}, [](QPainter &p, QSize s) { DrawBar(p, s, 305); });
    cat.Add(HeaderBar, {970, 66}, [](QPainter &p, QSize s) {
        DrawBar(p, s, 306);
        // The tabs sit on a darker strip along the bottom.
        p.fillRect(QRectF(0, s.height() - 30, s.width(), 29), QColor(0, 0, 0, 60));
    });
    cat.Add(SetWindowBack, {740, 239}, DrawSetBack);
    cat.Add(EffectWindowBack, {750, 239}, DrawEffectBack);
    cat.Add(RecWindowBack, {1040, 630}, DrawRecBack);
    cat.Add(PanelTile, {128, 128}, [](QPainter &p, QSize s) {
        // Flat base so that tiles join without seams.
        p.fillRect(QRectF(0, 0, s.width(), s.height()), pal::Panel);
        paint::Brushed(p, QRectF(0, 0, s.width(), s.height()), pal::Panel, 268);
        p.fillRect(QRectF(0, 0, s.width(), s.height()), QColor(33, 36, 42, 110));
    });
    cat.Add(DividerV, {2, 180}, [](QPainter &p, QSize s) {
        p.fillRect(QRectF(0, 0, 1, s.height()), QColor(0, 0, 0, 150));
        p.fillRect(QRectF(1, 0, 1, s.height()), QColor(255, 255, 255, 20));
    });
    cat.Add(DividerH, {180, 2}, [](QPainter &p, QSize s) {
        p.fillRect(QRectF(0, 0, s.width(), 1), QColor(0, 0, 0, 150));
        p.fillRect(QRectF(0, 1, s.width(), 1), QColor(255, 255, 255, 20));
    });
    cat.Add(ResizeGrip, {12, 12}, [](QPainter &p, QSize) {
        p.setPen(Qt::NoPen);
        // Row i has i + 1 dots, making a triangle in the lower right corner. i = 2 gives (10, 3),
        // (6.5, 6.5) and (3, 10). Each dot is dark with a smaller light dot shifted up and left.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j <= i; ++j) {
                const QPointF c(10 - 3.5 * j, 10 - 3.5 * (i - j));
                p.setBrush(QColor(0, 0, 0, 150));
                p.drawEllipse(c, 1.1, 1.1);
                p.setBrush(QColor(255, 255, 255, 50));
                p.drawEllipse(c - QPointF(0.5, 0.5), 0.8, 0.8);
            }
    });
    cat.Add(ModeDisplay, {88, 20}, [](QPainter &p, QSize s) {
        paint::InsetBox(p, QRectF(0, 0, s.width(), s.height()), 3);
    });
    cat.Add(HintPlate, {160, 22}, [](QPainter &p, QSize s) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(paint::Alpha(pal::Amber, 120), 1));
        p.setBrush(QColor(20, 22, 26, 230));
        p.drawRoundedRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), 4, 4);
    });
    cat.Add(EntryBox, {38, 14}, [](QPainter &p, QSize s) {
        // The box has an amber-tinted fill and an amber border drawn over its rim.
        paint::InsetBox(p, QRectF(0, 0, s.width(), s.height()), 2, QColor(30, 26, 16));
        p.setPen(QPen(paint::Alpha(pal::Amber, 160), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(0.5, 0.5, s.width() - 1, s.height() - 1), 2, 2);
    });
}
