#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <vector>

// The numbered skin images every skinned control and the curve plot draw
// from. Ids 101 ... 394 carry images; the table has room for 101 ... 500 so
// that an id beyond the set simply finds an empty slot and draws nothing.
//
// A SkinSet is read-only once built. Controls receive it as a const
// reference, so tests can hand them a set of their own; the program uses
// the one returned by LoadSkins().
class SkinSet {
public:
    static constexpr int kFirstId = 101;
    static constexpr int kLastId = 500;     // last slot of the table
    static constexpr int kLastSkinId = 394; // last id the shipped set fills
    static constexpr int kSlots = kLastId - kFirstId + 1;

    SkinSet();

    // Decodes ":/skins/<id>.png" for every slot; missing or undecodable
    // images leave their slot empty.
    static SkinSet FromResources();
    // The same from "<dir>/<id>.png" (tools and tests).
    static SkinSet FromDirectory(const QString &dir);

    // Fills one slot; ids outside the table are ignored.
    void Set(int id, const QImage &image);

    // nullptr for an empty slot or an id outside the table.
    const QImage *Image(int id) const;
    // The natural size; an invalid QSize for an empty slot.
    QSize Size(int id) const;
    bool Has(int id) const { return Image(id) != nullptr; }
    // Number of filled slots.
    int Count() const;

private:
    std::vector<QImage> slots_;
};

// The program's skin set: the first call decodes the embedded images, later
// calls return the same instance. It is immutable after that first call, so
// sharing it is sharing constants, like the images it replaces would be.
const SkinSet &LoadSkins();
