#pragma once

#include "controls/BoundControl.h"
#include "controls/SkinLayer.h"

#include <QString>
#include <QVector>

class SkinSet;

// An image button whose look is a list of skin images, one per value: on/off
// switch, push button, page tab, multi-state indicator or two-position
// switch. It shows the value the host sets and reports presses as Edited
// (see BoundControl); it never owns a parameter.
//
// Nothing is drawn until the host calls BkGround_Init once the button has
// its final place. The widget is see-through where its image is, so the
// parent's painting shows behind it on every page.
class MBtnFlag : public BoundControl {
    Q_OBJECT
public:
    // How a press changes Value.
    enum Action : int {
        Toggle = 0,       // press: Value = 1 - Value, Edited
        Push = 1,         // press: Value = 1; release: Value = 0, Edited
        ClickOnly = 2,    // press: Edited; the host sets Value
        HalfSwitch = 3,   // press: Value = 1 at or right of the middle, else 0; Edited
        InvertedHalf = 4, // as 3, but Value reads and writes 1 - stored value
    };

    explicit MBtnFlag(const SkinSet &skins, QWidget *parent = nullptr);

    // Index into the image list. Toggle and both half switches keep it in
    // 0 ... 1; InvertedHalf reads and writes the inverse of what it shows.
    int Value() const;
    void SetValue(int value);

    int ActionType() const { return actionType_; }
    // Re-applies the value limit of the new type.
    void SetActionType(int type);

    // Disabled (Qt's state, setEnabled): presses are ignored. The look
    // changes at once only for buttons whose SpecialFeature is
    // "DisabledRefresh" (skin::EffectSettings becomes
    // skin::EffectSettingsDisabled); others keep their look until the next
    // redraw.

    // Comma-separated skin ids, image k for value k. The button takes the
    // size of the first image.
    QString PNGIndexStr() const { return pngIndexStr_; }
    void SetPNGIndexStr(const QString &ids);
    const QVector<int> &ImageIds() const { return imageIds_; }

    // True between MouseIn and MouseLeave.
    bool Hovered() const { return hovered_; }
    // The skin id the button shows now; 0 when only the background shows.
    int ShownImage() const;

    // The host calls this once the button has its final place; drawing
    // starts here. The background is the parent's own painting, so there
    // is nothing to capture.
    void BkGround_Init() override;

    QSize sizeHint() const override;

signals:
    // At every accepted press, before Value changes (the title plate drags
    // the window on the left button).
    void MouseDown(Qt::MouseButton button);
    // One wheel notch: true away from the user, false towards.
    void WheelRoll(bool bDir);
    void MouseIn();
    void MouseLeave();

protected:
    // The button's layer: its shown image (after BkGround_Init).
    void MakeLayers() override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    bool IsTwoState() const;
    int Limit(int value) const;

    const SkinSet &skins_;
    int stored_ = 0;
    int actionType_ = HalfSwitch;
    QString pngIndexStr_;
    QVector<int> imageIds_;
    bool hovered_ = false;
    bool pressAccepted_ = false;
    bool initialised_ = false;
    SkinLayer layer_;
};
