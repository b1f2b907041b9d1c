#include "controls/MBtnFlag.h"

#include "controls/SkinDraw.h"
#include "controls/SkinIds.h"
#include "controls/SkinInput.h"
#include "controls/SkinSet.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace {

// "142, 143" -> {142, 143}; entries that are not numbers become 0, which
// names no image.
QVector<int> ParseIds(const QString &text) {
    QVector<int> ids;
    if (text.trimmed().isEmpty()) return ids;
    for (const QString &part : text.split(QLatin1Char(','))) {
        bool ok = false;
        const double id = part.trimmed().toDouble(&ok);
        ids.append(ok && std::abs(id) < 1e6 ? static_cast<int>(std::lround(id)) : 0);
    }
    return ids;
}

} // namespace

MBtnFlag::MBtnFlag(const SkinSet &skins, QWidget *parent) : BoundControl(parent), skins_(skins) {
    setAttribute(Qt::WA_Hover, false);
    SetSpecialFeature(QStringLiteral("0"));
    SetPNGIndexStr(QStringLiteral("142,143"));
}

bool MBtnFlag::IsTwoState() const {
    return actionType_ == Toggle || actionType_ == HalfSwitch || actionType_ == InvertedHalf;
}

// Two-state buttons hold 0 or 1. The limit from above keeps a stray 5 at
// 1; the one from below keeps a negative value from naming no image.
int MBtnFlag::Limit(int value) const {
    return IsTwoState() ? std::clamp(value, 0, 1) : value;
}

int MBtnFlag::Value() const {
    return actionType_ == InvertedHalf ? 1 - stored_ : stored_;
}

void MBtnFlag::SetValue(int value) {
    value = Limit(value);
    stored_ = actionType_ == InvertedHalf ? 1 - value : value;
    Refresh();
}

void MBtnFlag::SetActionType(int type) {
    actionType_ = type;
    stored_ = Limit(stored_);
    Refresh();
}

void MBtnFlag::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::EnabledChange &&
        SpecialFeature() == QStringLiteral("DisabledRefresh"))
        Refresh();
}

void MBtnFlag::SetPNGIndexStr(const QString &ids) {
    pngIndexStr_ = ids;
    imageIds_ = ParseIds(ids);
    const QSize size = imageIds_.isEmpty() ? QSize() : skins_.Size(imageIds_.first());
    if (size.isValid()) setFixedSize(size);
    updateGeometry();
    Refresh();
}

int MBtnFlag::ShownImage() const {
    if (stored_ < 0 || stored_ >= imageIds_.size()) return 0;
    const int id = imageIds_[stored_];
    return !isEnabled() && id == skin::EffectSettings ? skin::EffectSettingsDisabled : id;
}

void MBtnFlag::MakeLayers() {
    if (!initialised_) return;
    layer_.Create(size(), devicePixelRatioF());
    if (const int id = ShownImage(); id != 0 && !layer_.IsNull()) {
        QPainter p(&layer_.Image());
        DrawSkin(skins_, p, id, 0, 0);
    }
}

void MBtnFlag::BkGround_Init() {
    initialised_ = true;
    Refresh();
}

QSize MBtnFlag::sizeHint() const {
    const QSize size = imageIds_.isEmpty() ? QSize() : skins_.Size(imageIds_.first());
    return size.isValid() ? size : QSize(44, 20);
}

void MBtnFlag::paintEvent(QPaintEvent *) {
    EnsureLayers();
    if (layer_.IsNull()) return;
    QPainter p(this);
    layer_.DrawOnto(p);
}

void MBtnFlag::mousePressEvent(QMouseEvent *event) {
    // Qt delivers no presses to a disabled button.
    pressAccepted_ = true;
    // A handler may delete the button (closing a window, say).
    const QPointer<MBtnFlag> alive(this);
    const QPoint at = event->position().toPoint();
    emit MouseDown(event->button());
    if (!alive) return;
    switch (actionType_) {
    case Toggle:
        stored_ = 1 - stored_;
        emit Edited();
        break;
    case Push:
        stored_ = 1;
        break;
    case ClickOnly:
        emit Edited();
        break;
    case HalfSwitch:
    case InvertedHalf:
        // Integer halves as the host window measures them: the middle
        // pixel column belongs to the right half.
        stored_ = at.x() >= width() / 2 ? 1 : 0;
        emit Edited();
        break;
    default:
        break;
    }
    if (alive) Refresh();
}

void MBtnFlag::mouseReleaseEvent(QMouseEvent *) {
    // Only the release of an accepted press counts: a button disabled
    // while up must not click when the mouse comes up over it.
    if (!pressAccepted_) return;
    pressAccepted_ = false;
    const QPointer<MBtnFlag> alive(this);
    if (actionType_ == Push) {
        stored_ = 0;
        emit Edited();
    }
    if (alive) Refresh();
}

void MBtnFlag::enterEvent(QEnterEvent *) {
    hovered_ = true;
    emit MouseIn();
}

void MBtnFlag::leaveEvent(QEvent *) {
    hovered_ = false;
    emit MouseLeave();
    Refresh();
}

void MBtnFlag::wheelEvent(QWheelEvent *event) {
    const int notch = WheelNotch(*event);
    if (notch == 0) {
        event->ignore();
        return;
    }
    event->accept();
    emit WheelRoll(notch > 0);
}
