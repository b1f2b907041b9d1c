#include "controls/SkinSet.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <deque>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

// The embedded images live in this static library; the initialiser must be
// referenced explicitly or the linker drops it.
static void InitSkinResources() {
    Q_INIT_RESOURCE(tav_skins);
}

bool SkinKey::operator<(const SkinKey &o) const {
    return std::tuple(id, size.width(), size.height(), angle) <
           std::tuple(o.id, o.size.width(), o.size.height(), o.angle);
}

namespace {

enum class SlotState : uint8_t {
    Unread,  // nothing known yet (a file may be behind it)
    Sized,   // the header was read: size known, pixels not decoded
    Decoded, // image holds the pixels
    Empty    // no image: no file, or it does not decode
};

struct Slot {
    SlotState state = SlotState::Empty;
    QSize size;
    QImage image;
};

} // namespace

struct SkinSet::Store {
    QString prefix; // "<folder>/" the files live in; empty for a set filled by Set()
    std::vector<Slot> table = std::vector<Slot>(kSlots);
    std::map<SkinKey, QImage> derived; // scaled and turned images
    std::deque<SkinKey> derivedOrder;  // oldest first
    qsizetype derivedBytes = 0;
    mutable std::mutex lock;

    static bool InTable(int id) { return id >= kFirstId && id <= kLastId; }
    QString PathOf(int id) const { return prefix + QString::number(id) + QStringLiteral(".png"); }

    // With the lock held.
    const QImage *Decoded(int id) {
        if (!InTable(id)) return nullptr;
        Slot &s = table[id - kFirstId];
        if (s.state == SlotState::Unread || s.state == SlotState::Sized) {
            QImage image;
            const QString path = PathOf(id);
            if (QFile::exists(path) && image.load(path, "PNG")) {
                s.image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
                s.size = s.image.size();
                s.state = SlotState::Decoded;
            } else {
                s = Slot{};
            }
        }
        return s.state == SlotState::Decoded ? &s.image : nullptr;
    }

    // With the lock held.
    QSize SizeOf(int id) {
        if (!InTable(id)) return {};
        Slot &s = table[id - kFirstId];
        if (s.state == SlotState::Unread) {
            QImageReader reader(PathOf(id), "PNG");
            const QSize size = reader.canRead() ? reader.size() : QSize();
            if (size.isValid() && !size.isEmpty()) {
                s.size = size;
                s.state = SlotState::Sized;
            } else {
                s = Slot{};
            }
        }
        return s.state == SlotState::Empty ? QSize() : s.size;
    }

    // With the lock held: the derived image under key (its size, or the
    // natural size where the key has none), drawn by draw() from the decoded
    // image onto transparent pixels the first time.
    template <typename Draw> QImage Derived(const SkinKey &key, Draw draw) {
        if (auto it = derived.find(key); it != derived.end()) return it->second;
        const QImage *image = Decoded(key.id);
        if (!image) return {};
        QImage out(key.size.isValid() ? key.size : image->size(),
                   QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        {
            QPainter p(&out);
            draw(p, *image);
        }
        derivedBytes += out.sizeInBytes();
        derivedOrder.push_back(key);
        derived.emplace(key, out);
        while (derivedBytes > kDerivedBudget && derivedOrder.size() > 1) {
            auto it = derived.find(derivedOrder.front());
            derivedBytes -= it->second.sizeInBytes();
            derived.erase(it);
            derivedOrder.pop_front();
        }
        return out;
    }

    // With the lock held.
    void ForgetDerived(int id) {
        std::erase_if(derivedOrder, [id](const SkinKey &k) { return k.id == id; });
        std::erase_if(derived, [&](const auto &entry) {
            if (entry.first.id != id) return false;
            derivedBytes -= entry.second.sizeInBytes();
            return true;
        });
    }
};

SkinSet::SkinSet() : store_(std::make_unique<Store>()) {}
SkinSet::~SkinSet() = default;
SkinSet::SkinSet(SkinSet &&) noexcept = default;
SkinSet &SkinSet::operator=(SkinSet &&) noexcept = default;

SkinSet SkinSet::FromResources() {
    InitSkinResources();
    return FromDirectory(QStringLiteral(":/skins"));
}

SkinSet SkinSet::FromDirectory(const QString &dir) {
    SkinSet set;
    set.store_->prefix =
        (dir.startsWith(QLatin1Char(':')) ? dir : QDir(dir).absolutePath()) + QLatin1Char('/');
    for (Slot &s : set.store_->table) s.state = SlotState::Unread;
    return set;
}

void SkinSet::Set(int id, const QImage &image) {
    if (!Store::InTable(id)) return;
    std::lock_guard guard(store_->lock);
    Slot &s = store_->table[id - kFirstId];
    if (image.isNull()) {
        s = Slot{};
    } else {
        s.image = image;
        s.size = image.size();
        s.state = SlotState::Decoded;
    }
    store_->ForgetDerived(id);
}

const QImage *SkinSet::Image(int id) const {
    std::lock_guard guard(store_->lock);
    return store_->Decoded(id);
}

QImage SkinSet::Scaled(int id, QSize size) const {
    if (size.isEmpty()) return {};
    std::lock_guard guard(store_->lock);
    const QImage *image = store_->Decoded(id);
    if (!image) return {};
    if (image->size() == size) return *image;
    // Drawn as DrawSkin draws a stretched skin, so the pixels are those of
    // scaling it on every paint.
    return store_->Derived({id, size, 0}, [size](QPainter &p, const QImage &source) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRectF(QPointF(0, 0), QSizeF(size)), source);
    });
}

QImage SkinSet::Turned(int id, double angle) const {
    std::lock_guard guard(store_->lock);
    if (angle == 0) {
        const QImage *image = store_->Decoded(id);
        return image ? *image : QImage();
    }
    return store_->Derived({id, QSize(), angle}, [angle](QPainter &p, const QImage &source) {
        const QSizeF natural = source.size();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.translate(natural.width() / 2, natural.height() / 2);
        p.rotate(angle);
        p.drawImage(QRectF(QPointF(-natural.width() / 2, -natural.height() / 2), natural), source);
    });
}

QSize SkinSet::Size(int id) const {
    std::lock_guard guard(store_->lock);
    return store_->SizeOf(id);
}

int SkinSet::Count() const {
    int n = 0;
    for (int id = kFirstId; id <= kLastId; ++id) n += Has(id) ? 1 : 0;
    return n;
}

int SkinSet::DecodedCount() const {
    std::lock_guard guard(store_->lock);
    int n = 0;
    for (const Slot &s : store_->table) n += s.state == SlotState::Decoded ? 1 : 0;
    return n;
}

int SkinSet::DerivedCount() const {
    std::lock_guard guard(store_->lock);
    return static_cast<int>(store_->derived.size());
}

const SkinSet &LoadSkins() {
    static const SkinSet shared = SkinSet::FromResources();
    return shared;
}
