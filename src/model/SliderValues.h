#pragma once

#include <QChar>
#include <QString>

// The eighteen value types of a slider: how the parameter's device value maps
// to the slider position P and back, and the text shown for P. Value types
// above 17 (and negative ones) pin P to 0 and show P. Pure: the decimal
// separator is an argument (the slider passes the user's, exports pass '.').
namespace SliderValues {

// Position for a device value, before limiting to 0 ... MaxValue and rounding.
double PositionOf(int valueType, double value);

// Device value for a position.
double ValueOf(int valueType, int position);

// Display text of a position. Table look-ups outside the frequency table give
// an empty text rather than reading past it.
QString Text(int valueType, int position, QChar decimalSeparator);

// FreqTable[index] in its shortest decimal form ("19.7", "1000"); empty
// outside the table.
QString FreqText(int index, QChar decimalSeparator);

} // namespace SliderValues
