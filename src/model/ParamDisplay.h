#pragma once

#include <QString>

// How the console shows each parameter that is not an equaliser band: the
// control bound to its address (a slider with its value type and range, a
// filter-type or reverb-mode combo box, a switch, a radio group) and the name
// it goes by. Exports use it to print values as the controls show them.
// Bands are recognised by their ItemKind and are not listed here.
namespace ParamDisplay {

enum class Control {
    Plain,  // no control shows it: the stored number
    Slider, // ValueType / MaxValue of the slider
    Combo,  // item text of ShowType
    Switch, // on (non-zero) or off
    Choice, // a radio group or selector: the stored number
};

struct Display {
    Control control = Control::Plain;
    int valueType = 0;
    int maxValue = 0;
    bool muteInValue = false; // a stored value of 250 or more means muted at value - 250
    int showType = -1;
    QString name; // unique within its menu kind
    QString unit; // "Hz", "dB", "ms", "%" or empty
};

// The display of an address; Plain with a generic name for addresses no
// control shows.
Display Of(int addr);

// The unit of a slider value type, empty for plain numbers.
QString UnitOf(int valueType);

} // namespace ParamDisplay
