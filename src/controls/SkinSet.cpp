#include "controls/SkinSet.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPainter>

#include <cmath>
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
    return std::tuple(id, size.width(), size.height(), angle, percent) <
           std::tuple(o.id, o.size.width(), o.size.height(), o.angle, o.percent);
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
    QSize size; // logical, the 1x image's
    QImage image;
    // The 2x drawing: Unread, Decoded or Empty.
    SlotState denseState = SlotState::Empty;
    QImage dense;
};

QImage Premultiplied(const QImage &image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

struct SkinSet::Store {
    QString prefix; // "<folder>/" the files live in; empty for a set filled by Set()
    std::vector<Slot> table = std::vector<Slot>(kSlots);
    std::map<SkinKey, QImage> derived; // other ratios, scaled and turned images
    std::deque<SkinKey> derivedOrder;  // oldest first
    qsizetype derivedBytes = 0;
    mutable std::mutex lock;

    static bool InTable(int id) { return id >= kFirstId && id <= kLastId; }
    QString PathOf(int id, const char *suffix = ".png") const {
        return prefix + QString::number(id) + QLatin1String(suffix);
    }

    // Skins are PNG and nothing else: with format detection on, Qt would
    // load and ask every image plugin first, which costs a program that
    // draws one plot more than the drawing does.
    static QImage ReadPng(const QString &path) {
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        return reader.read();
    }

    // With the lock held.
    const QImage *Decoded(int id) {
        if (!InTable(id)) return nullptr;
        Slot &s = table[id - kFirstId];
        if (s.state == SlotState::Unread || s.state == SlotState::Sized) {
            const QString path = PathOf(id);
            const QImage image = QFile::exists(path) ? ReadPng(path) : QImage();
            if (!image.isNull()) {
                s.image = Premultiplied(image);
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
            QImageReader reader(PathOf(id), "png");
            reader.setAutoDetectImageFormat(false);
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

    // With the lock held: the 2x image, read from its file the first time;
    // only one exactly twice the 1x size counts.
    const QImage *Dense(int id) {
        const QSize logical = SizeOf(id);
        if (!logical.isValid()) return nullptr;
        Slot &s = table[id - kFirstId];
        if (s.denseState == SlotState::Unread) {
            const QString path = PathOf(id, "@2x.png");
            const QImage image = QFile::exists(path) ? ReadPng(path) : QImage();
            if (!image.isNull() && image.size() == logical * 2) {
                s.dense = Premultiplied(image);
                s.dense.setDevicePixelRatio(2);
                s.denseState = SlotState::Decoded;
            } else {
                s.denseState = SlotState::Empty;
            }
        }
        return s.denseState == SlotState::Decoded ? &s.dense : nullptr;
    }

    // With the lock held: what a device of `percent` draws from.
    QImage ForPercent(int id, int percent) {
        if (percent > 100) {
            if (const QImage *dense = Dense(id)) {
                if (percent >= 200) return *dense;
                // Scaled once from the 2x image, with the ratio it was scaled
                // to, so that it lands on the device's pixels as it is.
                const SkinKey key{id, QSize(), 0, percent};
                if (auto it = derived.find(key); it != derived.end()) return it->second;
                const QSize logical = table[id - kFirstId].size;
                QImage made = dense->scaled(QSize(qRound(logical.width() * percent / 100.0),
                                                  qRound(logical.height() * percent / 100.0)),
                                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                made.setDevicePixelRatio(percent / 100.0);
                return Keep(key, made);
            }
        }
        const QImage *image = Decoded(id);
        return image ? *image : QImage();
    }

    // With the lock held: the derived image under key (its size, or the
    // natural size where the key has none, at the key's ratio), drawn by
    // draw() in logical pixels from the image for that ratio onto
    // transparent pixels the first time.
    template <typename Draw> QImage Derived(const SkinKey &key, Draw draw) {
        if (auto it = derived.find(key); it != derived.end()) return it->second;
        const QImage source = ForPercent(key.id, key.percent);
        if (source.isNull()) return {};
        const QSize logical = key.size.isValid() ? key.size : table[key.id - kFirstId].size;
        const qreal ratio = key.percent / 100.0;
        QImage out(QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)),
                   QImage::Format_ARGB32_Premultiplied);
        out.setDevicePixelRatio(ratio);
        out.fill(Qt::transparent);
        {
            QPainter p(&out);
            draw(p, source, QSizeF(logical));
        }
        return Keep(key, out);
    }

    // With the lock held: adds a derived image, dropping the oldest beyond
    // the budget (the newest always stays).
    QImage Keep(const SkinKey &key, const QImage &image) {
        derivedBytes += image.sizeInBytes();
        derivedOrder.push_back(key);
        derived.emplace(key, image);
        while (derivedBytes > kDerivedBudget && derivedOrder.size() > 1) {
            auto it = derived.find(derivedOrder.front());
            derivedBytes -= it->second.sizeInBytes();
            derived.erase(it);
            derivedOrder.pop_front();
        }
        return image;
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
    for (Slot &s : set.store_->table) s.state = s.denseState = SlotState::Unread;
    return set;
}

void SkinSet::Set(int id, const QImage &image) {
    if (!Store::InTable(id)) return;
    std::lock_guard guard(store_->lock);
    Slot &s = store_->table[id - kFirstId];
    if (image.isNull()) {
        s = Slot{};
    } else if (image.devicePixelRatio() == 2) {
        // A 2x image that does not match its 1x one would move the control.
        if (!store_->Decoded(id) || image.size() != s.size * 2) return;
        s.dense = image;
        s.denseState = SlotState::Decoded;
    } else {
        if (s.state == SlotState::Unread || s.state == SlotState::Sized || image.size() != s.size) {
            s.dense = QImage();
            s.denseState = SlotState::Empty;
        }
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

const QImage *SkinSet::DenseImage(int id) const {
    std::lock_guard guard(store_->lock);
    return store_->Dense(id);
}

int SkinSet::Percent(qreal dpr) {
    return std::isfinite(dpr) && dpr > 1 ? std::min(qRound(dpr * 100), 100000) : 100;
}

QImage SkinSet::ForRatio(int id, qreal dpr) const {
    std::lock_guard guard(store_->lock);
    return store_->ForPercent(id, Percent(dpr));
}

QImage SkinSet::Scaled(int id, QSize size, qreal dpr) const {
    if (size.isEmpty()) return {};
    std::lock_guard guard(store_->lock);
    const int percent = Percent(dpr);
    if (store_->SizeOf(id) == size) return store_->ForPercent(id, percent);
    // Drawn as DrawSkin draws a stretched skin, so the pixels are those of
    // scaling it on every paint.
    return store_->Derived({id, size, 0, percent},
                           [](QPainter &p, const QImage &source, QSizeF logical) {
                               p.setRenderHint(QPainter::SmoothPixmapTransform);
                               p.drawImage(QRectF(QPointF(0, 0), logical), source);
                           });
}

QImage SkinSet::Turned(int id, double angle, qreal dpr) const {
    std::lock_guard guard(store_->lock);
    const int percent = Percent(dpr);
    if (angle == 0) return store_->ForPercent(id, percent);
    return store_->Derived({id, QSize(), angle, percent}, [angle](QPainter &p, const QImage &source,
                                                                  QSizeF natural) {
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
    for (const Slot &s : store_->table)
        n += (s.state == SlotState::Decoded ? 1 : 0) + (s.denseState == SlotState::Decoded ? 1 : 0);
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
