#pragma once

#include "Paint.h"

#include <QImage>
#include <QPainter>
#include <QSize>

#include <functional>
#include <vector>

// Every skin image: its id, its size and the code that draws it.
struct SkinEntry {
    int id = 0;
    QSize size;
    std::function<void(QPainter &, QSize)> draw;
};

class Catalog {
public:
    void Add(int id, QSize size, std::function<void(QPainter &, QSize)> draw);
    const std::vector<SkinEntry> &Entries() const { return entries_; }
    // Ids of the range 101 ... 401 that are missing or given twice; empty
    // when the set is complete.
    QString CheckComplete() const;
    // The image at `scale` device pixels per logical pixel: entry.size
    // times scale, drawn by the same code in logical coordinates, and marked
    // with that device pixel ratio.
    static QImage Render(const SkinEntry &entry, int scale = 1);

private:
    std::vector<SkinEntry> entries_;
};

// The groups of the set, one source file each.
void AddSliderSkins(Catalog &cat);
void AddStripSkins(Catalog &cat);
void AddButtonSkins(Catalog &cat);
void AddComboSkins(Catalog &cat);
void AddPlotSkins(Catalog &cat);
void AddWindowSkins(Catalog &cat);
void AddBadgeSkins(Catalog &cat);

Catalog BuildCatalog();
