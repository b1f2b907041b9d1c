#pragma once

#include "console/SettingsWindow.h"

// The recording level window "录音调节" (1040 x 630, modal, opened by the
// console's cmdRecordPage): the mix faders of the rows REC.L (menu kind 8)
// and REC.R (kind 9), the two output knobs and the two delays. Its
// addresses are global (2048 and above), so every edit writes slot 0 with no
// undo step. On a speaker of variant 0 the delays are disabled. A bulk
// transfer closes the window before it starts.
class frmRec : public SettingsWindow {
    Q_OBJECT

public:
    static constexpr int kWidth = 1040, kHeight = 630;

    frmRec(ConsoleServices &services, ParamEditor &edits, ConsoleWindow &console,
           QWidget *parent = nullptr);
};
