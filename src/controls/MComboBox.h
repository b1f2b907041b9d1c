#pragma once

#include "controls/BoundControl.h"
#include "controls/SkinLayer.h"

#include <QStringList>

class ComboList;
class SkinSet;

// A drop-down list whose closed face is one skin image per item. ShowType
// picks one of eight fixed item lists with its images and size. The box
// shows the row the host assigns and reports a row the user picks as Edited
// (see BoundControl), after which Value() is that row; it never owns a
// parameter.
class MComboBox : public BoundControl {
    Q_OBJECT
public:
    explicit MComboBox(const SkinSet &skins, QWidget *parent = nullptr);
    ~MComboBox() override;

    // The chosen row; -1 only when the list is empty. Assigning selects
    // that row (limited to the list) and redraws without Edited.
    int Value() const { return chosen_; }
    void SetValue(int row);

    // Refills the list (row 0 chosen) and resizes the box.
    int ShowType() const { return showType_; }
    void SetShowType(int type);
    const QStringList &Items() const { return items_; }

    // Disabled (Qt's state, setEnabled): presses are ignored, an open list
    // closes and the disabled overlay is drawn.

    // The skin id of the chosen item's face; 0 when none is drawn.
    int FaceImage() const;
    bool IsOpen() const;
    bool IsPressed() const { return pressed_; }
    // The open list: its current row (the one under the pointer) and the
    // place it opens at, on screen.
    int ListCurrentRow() const;
    QRect ListGeometry() const;
    // The list window, for hosts and tests that drive it directly.
    ComboList *List() const { return list_; }

    // Drawing starts here; the background is the parent's own painting.
    void BkGround_Init() override;
    // Closes the open list.
    void UserControl_LostFocus();

    QSize sizeHint() const override;

protected:
    // The box's layer: frame, face, arrow (after BkGround_Init).
    void MakeLayers() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void Open();
    void Choose(int row);
    void ListClosed();
    void EndPress();

    const SkinSet &skins_;
    int showType_ = 0;
    QStringList items_;
    int faceBase_ = 0;
    int listHeight_ = 0;
    int chosen_ = -1;
    bool pressed_ = false;
    bool initialised_ = false;
    ComboList *list_ = nullptr;
    SkinLayer layer_;
};
