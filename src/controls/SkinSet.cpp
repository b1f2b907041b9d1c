#include "controls/SkinSet.h"

#include <QDir>
#include <QFile>

// The embedded images live in this static library; the initialiser must be
// referenced explicitly or the linker drops it.
static void InitSkinResources() {
    Q_INIT_RESOURCE(tav_skins);
}

namespace {

QImage Decode(const QString &path) {
    QImage image;
    if (!QFile::exists(path) || !image.load(path, "PNG")) return {};
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

SkinSet LoadFrom(const QString &prefix) {
    SkinSet set;
    for (int id = SkinSet::kFirstId; id <= SkinSet::kLastId; ++id)
        set.Set(id, Decode(prefix + QString::number(id) + QStringLiteral(".png")));
    return set;
}

} // namespace

SkinSet::SkinSet() : slots_(kSlots) {}

SkinSet SkinSet::FromResources() {
    InitSkinResources();
    return LoadFrom(QStringLiteral(":/skins/"));
}

SkinSet SkinSet::FromDirectory(const QString &dir) {
    return LoadFrom(QDir(dir).absolutePath() + QLatin1Char('/'));
}

void SkinSet::Set(int id, const QImage &image) {
    if (id < kFirstId || id > kLastId) return;
    slots_[id - kFirstId] = image;
}

const QImage *SkinSet::Image(int id) const {
    if (id < kFirstId || id > kLastId) return nullptr;
    const QImage &image = slots_[id - kFirstId];
    return image.isNull() ? nullptr : &image;
}

QSize SkinSet::Size(int id) const {
    const QImage *image = Image(id);
    return image ? image->size() : QSize();
}

int SkinSet::Count() const {
    int n = 0;
    for (const QImage &image : slots_) n += image.isNull() ? 0 : 1;
    return n;
}

const SkinSet &LoadSkins() {
    static const SkinSet shared = SkinSet::FromResources();
    return shared;
}
