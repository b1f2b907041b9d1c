#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

// What the skin cache keeps an image under: its id, the size it is drawn at
// in logical pixels (an invalid size means the natural one), for a turning
// knob the angle in degrees, and the device pixel ratio it is made for, in
// percent (100 is 1x, 150 a 150 % screen, 200 the 2x drawing).
struct SkinKey {
    int id = 0;
    QSize size;
    double angle = 0;
    int percent = 100;

    bool operator<(const SkinKey &o) const;
};

// The numbered skin images every skinned control and the curve plot draw
// from. Ids 101 ... 401 carry images; the table has room for 101 ... 500 so
// that an id beyond the set simply finds an empty slot and draws nothing.
//
// Each image comes at 1x and, where the set has it, at 2x ("<id>@2x.png":
// twice the pixels each way, marked with device pixel ratio 2), so drawing
// it into the same logical rectangle is sharp on a 200 % screen. Sizes and
// positions are always logical pixels (the 1x size). ForRatio() gives the
// image for a device: a ratio between 1 and 2 (150 %) gets the 2x image
// scaled down to that ratio once.
//
// Images are decoded on first use, so a program pays only for the skins it
// shows at the density it shows them (the command-line plot uses a few
// dozen of the 301 and never the 2x set); a size is read from the image's
// header without decoding it. Images for a ratio between 1 and 2, drawn at
// another size, or turned (ForRatio, Scaled, Turned) are made once and kept
// in one cache under their SkinKey (up to kDerivedBudget bytes, the oldest
// going first), so redraws only copy pixels. The set is logically read-only
// once built: controls receive it as a const reference and it fills its own
// cache behind that, under a lock, so it may be shared like the constants
// it replaces. Image() and DenseImage() pointers stay valid for the set's
// lifetime, except that Set() replaces their slot; the other images are
// returned as (implicitly shared) values.
// Tests hand controls a set of their own; the program uses LoadSkins().
class SkinSet {
public:
    static constexpr int kFirstId = 101;
    static constexpr int kLastId = 500;     // last slot of the table
    static constexpr int kLastSkinId = 401; // last id the shipped set fills
    static constexpr int kSlots = kLastId - kFirstId + 1;
    // Bytes of derived images kept (a knob's every angle fits, also at 2x).
    static constexpr qsizetype kDerivedBudget = 48 << 20;

    // An empty set: every slot empty until Set() fills it.
    SkinSet();
    ~SkinSet();
    SkinSet(SkinSet &&) noexcept;
    SkinSet &operator=(SkinSet &&) noexcept;

    // The images ":/skins/<id>.png" and ":/skins/<id>@2x.png", each decoded
    // when first asked for.
    static SkinSet FromResources();
    // The same from "<dir>/<id>.png" and "<dir>/<id>@2x.png" (tools, tests).
    static SkinSet FromDirectory(const QString &dir);

    // Fills one slot: the 1x image, or the 2x one when the image's device
    // pixel ratio is 2. A 2x image must be exactly twice the slot's 1x image
    // (set that first), or it is ignored; a 1x image of another size drops
    // the slot's 2x one. Ids outside the table are ignored; a null image
    // empties the slot.
    void Set(int id, const QImage &image);

    // The 1x image (premultiplied ARGB32), decoded on first use; nullptr for
    // an empty slot, a missing or undecodable file, or an id outside the table.
    const QImage *Image(int id) const;
    // The 2x image, decoded on first use; nullptr where there is none or it
    // is not twice the 1x size (it would move the control).
    const QImage *DenseImage(int id) const;
    // The image to draw on a device of ratio `dpr`: the 1x image up to 1,
    // the 2x image from 2 (above 2 Qt scales it), in between the 2x image
    // scaled to that ratio's pixels (size x ratio, rounded) and marked with
    // it (made once, then kept). The 1x image where the slot has no 2x one;
    // null where Image() is.
    QImage ForRatio(int id, qreal dpr) const;
    // The image smoothly scaled to `size` logical pixels at ratio `dpr`
    // (size x ratio device pixels, rounded; made once, then kept) from
    // ForRatio(id, dpr); that image itself at its natural size; a null image
    // where Image() has none or for an empty size.
    QImage Scaled(int id, QSize size, qreal dpr = 1) const;
    // ForRatio(id, dpr) turned by `angle` degrees about its own centre,
    // smoothly, on a transparent surface of the natural size (made once per
    // angle and ratio, then kept): what DrawSkin draws for a turning knob.
    // Null where Image() is.
    QImage Turned(int id, double angle, qreal dpr = 1) const;
    // The natural size in logical pixels, from the header where the image
    // is not decoded yet; an invalid QSize for an empty slot or a file
    // without a readable image.
    QSize Size(int id) const;
    bool Has(int id) const { return Image(id) != nullptr; }
    // Number of slots holding an image (decodes every 1x slot).
    int Count() const;
    // Number of images decoded so far, 1x and 2x (how much a program has
    // paid for).
    int DecodedCount() const;
    // Number of derived images kept (other ratios, scaled, turned).
    int DerivedCount() const;

    // A device pixel ratio as the cache keys it: in whole percent, at least 100.
    static int Percent(qreal dpr);

private:
    struct Store;
    std::unique_ptr<Store> store_;
};

// The program's skin set: built on the first call (nothing is decoded
// then), later calls return the same instance.
const SkinSet &LoadSkins();
