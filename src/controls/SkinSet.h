#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

// What the skin cache keeps an image under: its id and the size it is drawn
// at (an invalid size means the natural one), and for a turning knob the
// angle in degrees. When skins come in more than one pixel density, the
// device pixel ratio joins the key here.
struct SkinKey {
    int id = 0;
    QSize size;
    double angle = 0;

    bool operator<(const SkinKey &o) const;
};

// The numbered skin images every skinned control and the curve plot draw
// from. Ids 101 ... 394 carry images; the table has room for 101 ... 500 so
// that an id beyond the set simply finds an empty slot and draws nothing.
//
// Images are decoded on first use, so a program pays only for the skins it
// shows (the command-line plot uses a few dozen of the 294); a size is read
// from the image's header without decoding it. Images drawn at another size
// or turned (Scaled, Turned) are made once and kept (up to kDerivedBudget
// bytes, the oldest going first), so redraws only copy pixels. The set is
// logically read-only once built: controls receive it as a const reference
// and it fills its own cache behind that, under a lock, so it may be shared
// like the constants it replaces. Image() pointers stay valid for the set's
// lifetime, except that Set() replaces its slot.
// Tests hand controls a set of their own; the program uses LoadSkins().
class SkinSet {
public:
    static constexpr int kFirstId = 101;
    static constexpr int kLastId = 500;     // last slot of the table
    static constexpr int kLastSkinId = 394; // last id the shipped set fills
    static constexpr int kSlots = kLastId - kFirstId + 1;
    // Bytes of scaled and turned images kept (a knob's every angle fits).
    static constexpr qsizetype kDerivedBudget = 24 << 20;

    // An empty set: every slot empty until Set() fills it.
    SkinSet();
    ~SkinSet();
    SkinSet(SkinSet &&) noexcept;
    SkinSet &operator=(SkinSet &&) noexcept;

    // The images ":/skins/<id>.png", decoded when first asked for.
    static SkinSet FromResources();
    // The same from "<dir>/<id>.png" (tools and tests).
    static SkinSet FromDirectory(const QString &dir);

    // Fills one slot; ids outside the table are ignored; a null image
    // empties the slot.
    void Set(int id, const QImage &image);

    // The image (premultiplied ARGB32), decoded on first use; nullptr for an
    // empty slot, a missing or undecodable file, or an id outside the table.
    const QImage *Image(int id) const;
    // The image smoothly scaled to `size` (made once, then kept); the image
    // itself at its natural size; a null image where Image() has none or for
    // an empty size.
    QImage Scaled(int id, QSize size) const;
    // The image turned by `angle` degrees about its own centre, smoothly, on
    // a transparent surface of the natural size (made once per angle, then
    // kept): what DrawSkin draws for a turning knob. Null where Image() is.
    QImage Turned(int id, double angle) const;
    // The natural size, from the header where the image is not decoded yet;
    // an invalid QSize for an empty slot or a file without a readable image.
    QSize Size(int id) const;
    bool Has(int id) const { return Image(id) != nullptr; }
    // Number of slots holding an image (decodes every slot).
    int Count() const;
    // Number of slots decoded so far (how much a program has paid for).
    int DecodedCount() const;
    // Number of scaled or turned images kept.
    int DerivedCount() const;

private:
    struct Store;
    std::unique_ptr<Store> store_;
};

// The program's skin set: built on the first call (nothing is decoded
// then), later calls return the same instance.
const SkinSet &LoadSkins();
