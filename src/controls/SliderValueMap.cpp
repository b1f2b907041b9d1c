#include "controls/SliderValueMap.h"

#include "model/SliderValues.h"

#include <QLocale>

// The mapping itself is pure and lives in the model (exports show the same
// texts); the slider adds the user's decimal separator.
namespace SliderValueMap {

double PositionOf(int valueType, double v) {
    return SliderValues::PositionOf(valueType, v);
}

double ValueOf(int valueType, int p) {
    return SliderValues::ValueOf(valueType, p);
}

QString Text(int valueType, int p) {
    return SliderValues::Text(valueType, p, QLocale().decimalPoint().at(0));
}

QString FreqText(int index) {
    return SliderValues::FreqText(index, QLocale().decimalPoint().at(0));
}

} // namespace SliderValueMap
