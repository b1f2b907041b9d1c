/*
 * Composes a saved plot's caption from the mode file name and the page and slot names, then draws
 * it left-aligned in a dark strip stacked on top of the plot image.
 */
#include "plot/PlotTitle.h"

#include "controls/SkinFont.h"
#include "model/PageNames.h"

#include <QPainter>

namespace PlotTitle {

namespace {

constexpr QRgb kStrip = 0xFF202020;
constexpr QRgb kText = 0xFFDDDDDD;

} // namespace

QString Text(const QString &modeFileName, int page, int effectEqGroup, int slot) {
    return QStringLiteral("%1    %2    %3")
        .arg(modeFileName, PageNames::PageName(page, effectEqGroup), PageNames::SlotName(slot));
}

QImage WithTitle(const QImage &plot, const QString &title) {
    if (plot.isNull()) return plot;
    // The strip adds kStripHeight rows: a 600x400 plot gives a 600x424 image, with the plot drawn
    // from row 24 down.
    QImage out(plot.width(), plot.height() + kStripHeight, QImage::Format_ARGB32_Premultiplied);
    if (out.isNull()) return out;
    out.fill(kStrip);
    QPainter p(&out);
    p.drawImage(0, kStripHeight, plot);
    QFont font(SkinFontFamily());
    font.setPixelSize(14);
    p.setFont(font);
    p.setPen(QColor::fromRgba(kText));
    p.drawText(QRect(8, 0, plot.width() - 16, kStripHeight), Qt::AlignVCenter | Qt::AlignLeft,
               title);
    return out;
}

} // namespace PlotTitle
