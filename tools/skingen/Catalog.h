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
    // Ids of the range 101 ... 394 that are missing or given twice; empty
    // when the set is complete.
    QString CheckComplete() const;
    static QImage Render(const SkinEntry &entry);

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
