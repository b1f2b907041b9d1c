#include "controls/WindowIcon.h"

#include "controls/SkinIds.h"
#include "controls/SkinSet.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

void SetWindowIcon(QWidget &window, const SkinSet &skins) {
    const QImage *image = skins.Image(skin::AppIcon);
    if (!image) return;
    QIcon icon(QPixmap::fromImage(*image));
    // The 2x drawing for dense screens and title bars that want more pixels.
    if (const QImage *dense = skins.DenseImage(skin::AppIcon))
        icon.addPixmap(QPixmap::fromImage(*dense));
    window.setWindowIcon(icon);
}
