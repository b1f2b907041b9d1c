/*
 * Gathers every skin entry into one list, checks that the list covers SkinSet's id range exactly
 * once, and renders an entry into an image. BuildCatalog fills a Catalog by calling each group's
 * add function in turn. CheckComplete then compares the collected ids with the range, and Render
 * draws a single entry at an integer scale.
 */
#include "Catalog.h"

#include "controls/SkinSet.h"

#include <QStringList>

#include <map>

void Catalog::Add(int id, QSize size, std::function<void(QPainter &, QSize)> draw) {
    entries_.push_back({id, size, std::move(draw)});
}

QString Catalog::CheckComplete() const {
    std::map<int, int> seen;
    // Counting first means a duplicate shows up as a count above 1 rather than being lost in a
    // set.
    for (const SkinEntry &e : entries_) ++seen[e.id];
    QStringList problems;
    for (int id = SkinSet::kFirstId; id <= SkinSet::kLastSkinId; ++id) {
        // at() would throw for an id that never appeared, so absent ids are read as 0 instead.
        const int n = seen.count(id) ? seen.at(id) : 0;
        if (n == 0) problems << QStringLiteral("%1 missing").arg(id);
        if (n > 1) problems << QStringLiteral("%1 drawn %2 times").arg(id).arg(n);
    }
    // Out-of-range ids are reported after all in-range problems, in ascending id order because
    // std::map is ordered.
    for (const auto &[id, n] : seen)
        if (id < SkinSet::kFirstId || id > SkinSet::kLastSkinId)
            problems << QStringLiteral("%1 outside the set").arg(id);
    return problems.join(QStringLiteral(", "));
}

QImage Catalog::Render(const SkinEntry &entry, int scale) {
    // For a 138x21 entry at scale 2 the image is 276x42 pixels; the ratio lets the draw code still
    // see 138x21.
    QImage image(entry.size * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised pixels, so it is cleared to transparent before anything is
    // drawn.
    image.fill(Qt::transparent);
    QPainter p(&image); // scales by the image's device pixel ratio
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    entry.draw(p, entry.size);
    // Ends painting explicitly so the image is no longer tied to an active painter when it is
    // returned.
    p.end();
    return image;
}

// The call order here is the order of Entries().
Catalog BuildCatalog() {
    Catalog cat;
    AddSliderSkins(cat);
    AddStripSkins(cat);
    AddButtonSkins(cat);
    AddComboSkins(cat);
    AddPlotSkins(cat);
    AddWindowSkins(cat);
    AddBadgeSkins(cat);
    return cat;
}
