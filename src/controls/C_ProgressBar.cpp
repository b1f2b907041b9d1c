#include "controls/C_ProgressBar.h"

#include "controls/SkinFont.h"

#include <QPainter>

#include <algorithm>

C_ProgressBar::C_ProgressBar(QWidget *parent) : QWidget(parent) {}

QString C_ProgressBar::WaitingText() {
    return QStringLiteral("正在同步数据, 请稍候...");
}

void C_ProgressBar::SetValue(int16_t value) {
    value_ = std::min(value, maxValue_);
    Redraw();
}

void C_ProgressBar::SetMaxValue(int16_t value) {
    maxValue_ = value;
    value_ = std::min(value_, maxValue_);
    Redraw();
}

void C_ProgressBar::resizeEvent(QResizeEvent *) {
    Redraw();
}

// Always the full width: the bar is a busy sign. (Computing the width as
// width * MaxValue / MaxValue would also divide by zero for a zero maximum.)
void C_ProgressBar::Redraw() {
    layer_.Create(size(), devicePixelRatioF());
    if (layer_.IsNull()) return;
    const int w = width(), h = height();
    QPainter p(&layer_.Image());
    // Vertical lines from red at the left to blue at the right, in
    // w - 3 steps.
    const int steps = std::max(w - 3, 1);
    for (int x = 1; x < w - 1; ++x) {
        const double t = std::min(1.0, double(x - 1) / steps);
        p.setPen(QColor(int(255 * (1 - t) + 0.5), 0, int(255 * t + 0.5)));
        p.drawLine(x, 1, x, h - 1);
    }
    p.setPen(QColor(255, 255, 0));
    p.drawRect(0, 0, w - 1, h - 1);
    QFont font = SkinFont();
    font.setBold(true);
    p.setFont(font);
    const QRect text(w / 2 - 100, 3, std::max(w, 400), std::max(h - 3, 14));
    p.setPen(QColor(0, 0, 0, 160));
    p.drawText(text.translated(1, 1), Qt::AlignLeft | Qt::AlignTop, WaitingText());
    p.setPen(Qt::white);
    p.drawText(text, Qt::AlignLeft | Qt::AlignTop, WaitingText());
    p.end();
    update();
}

void C_ProgressBar::paintEvent(QPaintEvent *) {
    if (layer_.IsNull()) return;
    QPainter p(this);
    layer_.DrawOnto(p);
}
