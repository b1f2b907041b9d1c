#pragma once

// What a user sees of a window's controls, checked and rendered:
// - ExpectWholeAndApart: each of `parts` that is shown lies wholly inside
//   `window` and overlaps none of the others; a button is at least as wide
//   as its caption. Returns how many were shown.
// - RenderTo: with TAV_RENDER_DIR set, saves `window->grab()` there as
//   NAME.png (at the screen's density), for looking at.

#include <QAbstractButton>
#include <QDir>
#include <QList>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

inline int ExpectWholeAndApart(const QWidget *window, const QList<const QWidget *> &parts) {
    QList<QRect> taken;
    for (const QWidget *w : parts) {
        if (!w->isVisibleTo(window)) continue;
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        const std::string name = w->objectName().toStdString();
        EXPECT_TRUE(window->rect().contains(r)) << name << " leaves the window";
        if (const auto *b = qobject_cast<const QAbstractButton *>(w)) {
            EXPECT_GE(w->width(), b->fontMetrics().horizontalAdvance(b->text()))
                << b->text().toStdString() << " is clipped";
        }
        for (const QRect &other : taken) EXPECT_FALSE(r.intersects(other)) << name << " overlaps";
        taken << r;
    }
    return int(taken.size());
}

inline void RenderTo(QWidget *window, const QString &name) {
    const QString dir = qEnvironmentVariable("TAV_RENDER_DIR");
    if (!dir.isEmpty()) window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}
