#pragma once

#include "console/SettingsTables.h"
#include "controls/ModelSliderHost.h"

#include <QWidget>

#include <vector>

struct ConsoleServices;
class ConsoleWindow;
class MComboBox;
class MScrollBar;
class ParamEditor;

// A fixed-size skinned settings window beside the console: its controls are
// built from one table (settings_table), bound by tag (sliders: Addr from
// the three-field tag; combo boxes: the one-field tag is the address), show
// values of the store and send every edit through the console's one edit
// path (ParamEditor), which queues PendingAddr only while online. The
// subclasses say how a value is loaded and how an edit is written.
//
// services, the editor and the console window must outlive the window; the
// window owns only its controls.
class SettingsWindow : public QWidget {
    Q_OBJECT

public:
    SettingsWindow(ConsoleServices &services, ParamEditor &edits, ConsoleWindow &console,
                   QWidget *parent);

    // The control arrays by their names; null outside them.
    MScrollBar *MyScrollBar(int i) const;
    MComboBox *MComboBox1(int i) const;

    // Reloads every control from the store.
    void LoadValues();

    // Multiplies every control's left, top, width and height by factor
    // (twips per pixel / 15); controls of a fixed size keep their size.
    void ScaleControls(double factor);

    // BkGround_Init on every control (at each activation).
    void InitBackgrounds();

protected:
    // Builds the window: caption, size, icon, backdrop, controls, binding,
    // values and the density scaling.
    void Build(const QString &caption, QSize size, std::span<const settings_table::Control> table,
               std::span<const settings_table::Caption> captions);

    // The value a slider shows for its address; default: slot 0.
    virtual int StoredValue(int addr) const;
    // A slider's edit; default: its value rounded, written by the store's
    // write rule (slot 0 for global addresses), no undo.
    virtual void SliderEdited(MScrollBar &slider);
    // A combo box's choice; default: nothing.
    virtual void ComboChosen(MComboBox &combo, int addr) {
        (void)combo;
        (void)addr;
    }
    // Writes the slider's rounded value through the edit path (StoreWrite,
    // PendingAddr while online), noting undo when asked.
    void WriteSlider(MScrollBar &slider, bool undoable);

    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

    ConsoleServices &s_;
    ParamEditor &edits_;
    ConsoleWindow &console_;

private:
    ModelSliderHost sliderHost_;
    QWidget *backdrop_ = nullptr;
    std::vector<MScrollBar *> sliders_;
    std::vector<MComboBox *> combos_;
    std::vector<int> comboAddr_;
};
