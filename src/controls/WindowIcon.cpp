#include "controls/WindowIcon.h"

#include "controls/SkinIds.h"
#include "controls/SkinSet.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

void SetWindowIcon(QWidget &window, const SkinSet &skins) {
    const QImage *image = skins.Image(skin::AppIcon);
    if (image) window.setWindowIcon(QIcon(QPixmap::fromImage(*image)));
}
