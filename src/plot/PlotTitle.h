#pragma once

#include <QImage>
#include <QString>

// The title line of a saved plot image: which mode file, page and bass-mode
// slot it shows, drawn in a strip above the plot so that the picture says
// what it is when it is passed on.
namespace PlotTitle {

constexpr int kStripHeight = 24; // pixels added above the plot

// "living-room.sp  音乐输入  唱歌"; on the effects page with its EQ group.
QString Text(const QString &modeFileName, int page, int effectEqGroup, int slot);

// The plot with the title strip on top; a null image stays null.
QImage WithTitle(const QImage &plot, const QString &title);

} // namespace PlotTitle
