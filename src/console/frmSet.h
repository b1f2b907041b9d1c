#pragma once

#include "console/SettingsWindow.h"

#include <array>

// The power-on settings window "系统设置" (740 x 239, modeless, opened by
// the frame's menu "开机设置"; its backdrop is headed "开机设置"): four combo
// boxes bound by their one-field tag (the store address, slot 0, no undo)
// and six volume sliders, three for power-on and three maxima. A slider's
// edit notes undo below 2048, follows the store's write rule and pushes the
// three maxima (22, 278, 812) into the console's level sliders at once.
//
// IsOpen is set once the window has loaded and cleared when it closes; the
// console reloads the window (LoadValues) while it is open.
class frmSet : public SettingsWindow {
    Q_OBJECT

public:
    static constexpr int kWidth = 740, kHeight = 239;
    static constexpr std::array<int, 3> kMaximumAddrs{22, 278, 812};

    frmSet(ConsoleServices &services, ParamEditor &edits, ConsoleWindow &console,
           QWidget *parent = nullptr);

    bool IsOpen() const { return open_; }

protected:
    void SliderEdited(MScrollBar &slider) override;
    void ComboChosen(MComboBox &combo, int addr) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool open_ = false;
};
