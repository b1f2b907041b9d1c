/*
 * Sets up the power-on settings window. A slider edit is written through the base class and then
 * pushes the three maxima from slot 0 into the console's level sliders. A combo choice is written
 * straight to its address with no undo step. open_ follows show and close.
 */
#include "console/frmSet.h"

#include "console/ConsoleServices.h"
#include "console/ConsoleWindow.h"
#include "controls/MComboBox.h"
#include "curves/ParamEditor.h"
#include "model/ParamModel.h"

#include <QCloseEvent>

frmSet::frmSet(ConsoleServices &services, ParamEditor &edits, ConsoleWindow &console,
               QWidget *parent)
    : SettingsWindow(services, edits, console, parent) {
    setObjectName(QStringLiteral("frmSet"));
    Build(QStringLiteral("系统设置"), QSize(kWidth, kHeight), settings_table::StartupControls(),
          settings_table::StartupCaptions());
    open_ = true;
}

void frmSet::SliderEdited(MScrollBar &slider) {
    WriteSlider(slider, true);
    const auto &store = s_.model.ParamStore()[0];
    console_.SetLevelSliderMaxima({store[kMaximumAddrs[0]].Value, store[kMaximumAddrs[1]].Value,
                                   store[kMaximumAddrs[2]].Value});
}

void frmSet::ComboChosen(MComboBox &combo, int addr) {
    // A tag outside the store's address range writes nothing.
    if (addr < 0 || addr >= kAddrCount) return;
    edits_.Edit(addr, ParamField::Value, combo.Value(), EditUndo::None);
}

void frmSet::showEvent(QShowEvent *event) {
    open_ = true;
    SettingsWindow::showEvent(event);
}

void frmSet::closeEvent(QCloseEvent *event) {
    open_ = false;
    SettingsWindow::closeEvent(event);
}
