/*
 * Builds premultiplied ARGB images, either transparent or filled with one colour, finds the box
 * where anything was painted, and renders a widget or one shipped skin onto a transparent image
 * for comparisons. A global test environment installs the skin fonts once, before any test runs,
 * so that text drawn in tests uses them.
 */
#include "SkinTestSupport.h"

#include "controls/SkinDraw.h"
#include "controls/SkinFont.h"
#include "controls/SkinSet.h"

#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

namespace skintest {

QImage Surface(int w, int h) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

QRect Drawn(const QImage &image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) box |= QRect(x, y, 1, 1);
    return box;
}

QImage Solid(int w, int h, QColor colour) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

QImage Rendered(QWidget &widget) {
    QImage image = Surface(widget.width(), widget.height());
    widget.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

QImage SkinAt(int id, int w, int h, int x, int y) {
    QImage image = Surface(w, h);
    QPainter p(&image);
    DrawSkin(LoadSkins(), p, id, x, y);
    return image;
}

} // namespace skintest

namespace {

// The skin font's stand-in must be in place before any text is drawn.
class SkinFontEnvironment : public ::testing::Environment {
public:
    void SetUp() override { InstallSkinFonts(); }
};

// gtest takes ownership of the environment; the pointer is kept only so that the registration runs
// during static initialisation.
const auto *const kFontEnvironment = ::testing::AddGlobalTestEnvironment(new SkinFontEnvironment);

} // namespace
