#pragma once

#include "controls/StripGeometry.h"

#include <QString>

// The band fields an equaliser strip edits, in store units.
struct BandFields {
    int gainRaw = 250; // dB x 10 + 250; the strip position is gainRaw - 10
    int freq = 0;      // FreqTable index
    int q = 70;        // QTable index of the peaking Q
    int sQ = 60;       // QTable index of the shelf slope
    int qType = 0;     // 0 peaking, 1 low shelf, 2 high shelf
};

// Stepping and typed entry of a strip's gain, frequency and Q fields.
namespace StripEntry {

// Index of 100 Hz, the frequency a strip starts with.
int DefaultFreqIndex();

QString GainBoxText(int gainRaw);

// Text of a field as the entry box shows it.
QString FieldText(StripField field, const BandFields &f);

// One key step (dir +1 up, -1 down) of a field, within the field's limits.
void Step(StripField field, int dir, BandFields &f);

// Takes typed text for a field. Text that is not a number falls back to
// "0.0" (gain), "100" (frequency) or "0.70" (Q); numbers are limited to the
// field's range.
void Commit(StripField field, const QString &text, BandFields &f);

} // namespace StripEntry
