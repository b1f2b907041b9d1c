/*
 * Draws a skinned combo box whose face image follows the chosen row and opens a ComboList pop-up
 * below it, or above it when it would leave the screen. SetShowType picks the item list, face
 * image range, list height and fixed size. SetValue, a row chosen in the list and closing the list
 * keep chosen_ and the list's current row in step. A press shows the pressed arrow until a release
 * arrives at the box or the list, and only a row chosen in the list emits Edited.
 */
#include "controls/MComboBox.h"

#include "controls/ComboList.h"
#include "controls/SkinDraw.h"
#include "controls/SkinIds.h"
#include "controls/SkinSet.h"
#include "model/ComboItems.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

struct ComboType {
    QStringList items;
    int faceBase;
    double listHeight; // pixels
    QSize size;
};

// The eight item lists (their texts are the model's); any other ShowType
// has no items.
ComboType TypeOf(int showType) {
    const QSize wide(138, 21), small(87, 20);
    const QStringList items = ComboItems::Of(showType);
    switch (showType) {
    case 0:
        return {items, skin::FilterFaceFirst, 67.5, wide};
    case 1:
        return {items, skin::ButterworthFaceFirst, 33.75, wide};
    case 2:
        return {items, skin::ModeFaceFirst, 137, small};
    case 3:
        return {items, skin::ReverbFaceFirst, 68.5, small};
    case 4:
        return {items, skin::SaveModeFaceFirst, 33.75, small};
    case 5:
        return {items, skin::ExciterFaceFirst, 54, small};
    case 6:
        return {items, skin::GainFaceFirst, 54, small};
    case 7:
        return {items, skin::FilterFaceFirst, 81, wide};
    // Unknown types get no items and face base 0, so FaceImage is 0 and only frame and arrow are
    // drawn.
    default:
        return {{}, 0, 0, wide};
    }
}

bool IsSmall(int showType) {
    return showType >= 2 && showType <= 6;
}

} // namespace

MComboBox::MComboBox(const SkinSet &skins, QWidget *parent)
    : BoundControl(parent), skins_(skins), list_(new ComboList(this)) {
    SetSpecialFeature(QStringLiteral("0"));
    // A press on the face while the list is open only closes the list;
    // it must not reopen it straight away.
    setAttribute(Qt::WA_NoMouseReplay);
    setFocusPolicy(Qt::ClickFocus);
    connect(list_, &ComboList::RowChosen, this, &MComboBox::Choose);
    connect(list_, &ComboList::Closed, this, &MComboBox::ListClosed);
    connect(list_, &ComboList::Released, this, &MComboBox::EndPress);
    SetShowType(0);
}

MComboBox::~MComboBox() = default;

void MComboBox::SetValue(int row) {
    // An empty list stores -1; otherwise the row is clamped, so 9 with four items becomes 3.
    chosen_ = items_.isEmpty() ? -1 : std::clamp(row, 0, int(items_.size()) - 1);
    list_->SetCurrentRow(chosen_);
    Refresh();
}

void MComboBox::SetShowType(int type) {
    // Closes any open list before its items are replaced.
    UserControl_LostFocus();
    const ComboType t = TypeOf(type);
    showType_ = type;
    items_ = t.items;
    faceBase_ = t.faceBase;
    // Rounded to whole pixels: 67.5 becomes 68, 33.75 becomes 34.
    listHeight_ = static_cast<int>(std::lround(t.listHeight));
    list_->SetItems(items_);
    setFixedSize(t.size);
    updateGeometry();
    SetValue(0);
}

void MComboBox::changeEvent(QEvent *event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::EnabledChange) return;
    if (!isEnabled()) UserControl_LostFocus();
    Refresh();
}

int MComboBox::FaceImage() const {
    if (chosen_ < 0 || faceBase_ == 0) return 0;
    return faceBase_ + chosen_;
}

bool MComboBox::IsOpen() const {
    return list_->isVisible();
}

int MComboBox::ListCurrentRow() const {
    return list_->CurrentRow();
}

QRect MComboBox::ListGeometry() const {
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // The list is 2 pixels narrower than the box, shifted 2 right and at least 40 wide; a 138-wide
    // box gets a 136-wide list.
    const QSize size(std::max(width() - 2, 40), listHeight_);
    QRect below(QPoint(topLeft.x() + 2, topLeft.y() + height()), size);
    const QScreen *shown = screen();
    // If the list's bottom would pass the screen's bottom, the list moves up so that it ends just
    // above the box's top.
    if (shown && below.bottom() > shown->geometry().bottom())
        below.moveTop(topLeft.y() - size.height());
    return below;
}

void MComboBox::MakeLayers() {
    if (!initialised_) return;
    layer_.Create(size(), devicePixelRatioF());
    if (layer_.IsNull()) return;
    QPainter p(&layer_.Image());
    // Type 3 draws no frame; its face sits on a plate, which is drawn even when nothing is chosen.
    if (showType_ != 3) DrawSkin(skins_, p, skin::ComboFrame, 0, 0);
    if (const int face = FaceImage(); face != 0) {
        if (showType_ == 3) {
            DrawSkin(skins_, p, skin::ReverbModePlate, 5, 0);
            DrawSkin(skins_, p, face, 11, 4);
        } else if (IsSmall(showType_)) {
            DrawSkin(skins_, p, face, 0, 0);
        } else {
            DrawSkin(skins_, p, face, 6, 6);
        }
    } else if (showType_ == 3) {
        DrawSkin(skins_, p, skin::ReverbModePlate, 5, 0);
    }
    // Small types draw the small arrow at x 74; on wide types the pressed arrow sits at y 7
    // instead of 5.
    if (IsSmall(showType_))
        DrawSkin(skins_, p, pressed_ ? skin::ComboArrowSmallPressed : skin::ComboArrowSmall, 74, 6);
    else if (pressed_)
        DrawSkin(skins_, p, skin::ComboArrowPressed, 121, 7);
    else
        DrawSkin(skins_, p, skin::ComboArrow, 121, 5);
    // The disabled overlay goes last, over the face and the arrow.
    if (!isEnabled()) DrawSkin(skins_, p, skin::ComboDisabled, 0, 0);
}

void MComboBox::BkGround_Init() {
    initialised_ = true;
    Refresh();
}

void MComboBox::UserControl_LostFocus() {
    if (list_->isVisible()) list_->close();
}

QSize MComboBox::sizeHint() const {
    return TypeOf(showType_).size;
}

void MComboBox::paintEvent(QPaintEvent *) {
    EnsureLayers();
    if (layer_.IsNull()) return;
    QPainter p(this);
    layer_.DrawOnto(p);
}

void MComboBox::mousePressEvent(QMouseEvent *) {
    // Qt delivers no presses to a disabled box.
    const bool wasOpen = IsOpen();
    // The open state is read before closing, so a press while open only closes the list and a
    // press while closed opens it.
    UserControl_LostFocus();
    pressed_ = true;
    if (!wasOpen) Open();
    Refresh();
}

void MComboBox::mouseReleaseEvent(QMouseEvent *) {
    EndPress();
}

// The release ends the pressed look; after the press opened the list the
// release arrives there.
void MComboBox::EndPress() {
    if (!pressed_) return;
    pressed_ = false;
    Refresh();
}

void MComboBox::focusOutEvent(QFocusEvent *event) {
    // Opening the list moves the focus into it; that is not a loss.
    if (event->reason() != Qt::PopupFocusReason) UserControl_LostFocus();
    QWidget::focusOutEvent(event);
}

void MComboBox::Open() {
    // With no items nothing opens, yet the press still shows the pressed arrow until the release.
    if (items_.isEmpty()) return;
    list_->setGeometry(ListGeometry());
    list_->SetCurrentRow(chosen_);
    list_->show();
    list_->setFocus(Qt::PopupFocusReason);
}

void MComboBox::Choose(int row) {
    // The row comes from a valid list index, and Edited follows the redraw so the host reads the
    // new value.
    chosen_ = row;
    list_->close();
    Refresh();
    emit Edited();
}

// Closing without a choice leaves the chosen row as it was, whatever row
// the pointer passed over.
void MComboBox::ListClosed() {
    list_->SetCurrentRow(chosen_);
    EndPress();
}
