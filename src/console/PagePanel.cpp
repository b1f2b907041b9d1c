/*
 * Draws a skin image, recessed group boxes and control captions once into a cached pixmap in
 * Rebuild, which each resize calls; paintEvent only copies that pixmap. Groups and captions
 * accumulate through AddGroup and AddCaption and appear only after the next Rebuild.
 */
#include "console/PagePanel.h"

#include "controls/SkinDraw.h"
#include "controls/SkinFont.h"
#include "controls/SkinIds.h"
#include "controls/SkinSet.h"

#include <QPainter>

namespace {
const QColor kCaption(214, 218, 224);
const QColor kTitle(255, 176, 58);
} // namespace

PagePanel::PagePanel(const SkinSet &skins, int skinId, QWidget *parent)
    : QWidget(parent), skins_(skins), skinId_(skinId) {
    // paintEvent draws the layer that Rebuild sizes to the whole widget, so Qt is told it may skip
    // erasing first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QFont PagePanel::CaptionFont(int pixels, bool bold) { return SkinFont(pixels, bold); }

QColor PagePanel::Backdrop() { return QColor(14, 15, 18); }

void PagePanel::AddGroup(const QRect &area, const QString &title) {
    groups_.push_back({area, title});
}

void PagePanel::AddCaption(const QRect &box, const QString &text, int alignment) {
    captions_.push_back({box, text, alignment});
}

void PagePanel::resizeEvent(QResizeEvent *) { Rebuild(); }

void PagePanel::Rebuild() {
    // A widget with no area keeps its previous layer.
    if (width() <= 0 || height() <= 0) return;
    const qreal dpr = devicePixelRatioF();
    // The pixmap has device pixels but carries the ratio, so the painting below uses logical
    // coordinates and stays sharp on scaled screens.
    QPixmap layer(size() * dpr);
    layer.setDevicePixelRatio(dpr);
    layer.fill(Backdrop());
    QPainter p(&layer);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    DrawSkin(skins_, p, skinId_, 0, 0, 0, width(), height());
    p.setRenderHint(QPainter::Antialiasing);
    for (const Area &g : groups_) {
        // The half-pixel inset centres the 1-pixel pen on pixel rows; the faint highlight sits one
        // pixel further in, with a radius one smaller.
        const QRectF r = QRectF(g.area).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(QPen(QColor(0, 0, 0, 130), 1));
        p.setBrush(QColor(0, 0, 0, 48));
        p.drawRoundedRect(r, 5, 5);
        p.setPen(QPen(QColor(255, 255, 255, 16), 1));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r.adjusted(1, 1, -1, -1), 4, 4);
        if (!g.title.isEmpty()) {
            p.setFont(CaptionFont(12, true));
            p.setPen(kTitle);
            // Titles sit in a 16-pixel band, inset 9 pixels from each side of the group.
            p.drawText(QRectF(g.area.left() + 9, g.area.top() + 2, g.area.width() - 18, 16),
                       Qt::AlignLeft | Qt::AlignVCenter, g.title);
        }
    }
    p.setFont(CaptionFont(11));
    p.setPen(kCaption);
    for (const Caption &c : captions_) p.drawText(c.box, c.alignment, c.text);
    p.end();
    layer_ = layer;
    update();
}

void PagePanel::paintEvent(QPaintEvent *) {
    QPainter p(this);
    p.drawPixmap(0, 0, layer_);
}
