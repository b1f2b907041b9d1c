#pragma once

#include "console/SettingsWindow.h"

class QLabel;

// The effect settings window "专业设置" (750 x 239, modal, opened by the
// console's MBtnFlag2): reverb damping and reflection volumes of menu kind 3.
// Sliders 5 and 8 (reverb space and density) and their label images
// Picture1/Picture2 wait outside the window until Alt+T reveals them; the
// two reflection delays (6, 7) are inactive and stay outside.
//
// Edits follow the store's write rule (the edit slot, mirrored when shared),
// so that in dancing mode they reach the speaker too; values are read from
// that same slot.
class frmEffect : public SettingsWindow {
    Q_OBJECT

public:
    static constexpr int kWidth = 750, kHeight = 239;
    // Lefts of the revealed sliders and label images, and of the hiding place.
    static constexpr int kRevealedLeft = settings_table::Px(8115);
    static constexpr int kPicture1Left = settings_table::Px(7350);
    static constexpr int kPicture2Left = settings_table::Px(10785);
    static constexpr int kHiddenLeft = settings_table::Px(81150);

    frmEffect(ConsoleServices &services, ParamEditor &edits, ConsoleWindow &console,
              QWidget *parent = nullptr);

    QLabel *Picture1() const { return picture1_; }
    QLabel *Picture2() const { return picture2_; }
    // Whether sliders 5 and 8 are in the window.
    bool Revealed() const;

protected:
    int StoredValue(int addr) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A key went down (true) or up anywhere in the window; Alt then T toggles.
    void Key(int key, bool down);
    void ToggleHiddenSliders();

    QLabel *picture1_ = nullptr;
    QLabel *picture2_ = nullptr;
    bool altDown_ = false;
};
