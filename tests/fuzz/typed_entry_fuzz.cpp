// Typed text into the controls' entry fields and the text helpers: any text
// gives a value inside the field's limits or a refusal, never a crash, and a
// gain that reads back is the gain that was shown.

#include "controls/StripEntry.h"
#include "model/Conversions.h"
#include "model/ValueTables.h"

#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void Check(bool ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "typed entry: %s\n", what);
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data),
                                           static_cast<qsizetype>(size));
    using namespace Conversions;

    for (QChar separator : {QChar('.'), QChar(',')}) {
        if (const auto raw = GainFromText(text, separator)) {
            // What the user typed is shown again as text and must read back
            // as the same raw gain.
            const auto again = GainFromText(GainText(*raw, separator), separator);
            Check(again && *again == *raw, "gain text does not read back");
        }
    }

    for (int qType = 0; qType <= 2; ++qType) {
        for (StripField field : {StripField::Gain, StripField::Freq, StripField::Q}) {
            BandFields f;
            f.qType = qType;
            StripEntry::Commit(field, text, f);
            Check(f.gainRaw >= kGainMin && f.gainRaw <= kGainMax, "gain outside its limits");
            Check(f.freq >= 0 && f.freq < ValueTables::kFreqCount,
                  "frequency outside the table");
            Check(f.q >= 0 && f.q < ValueTables::kQCount, "Q outside the table");
            if (field == StripField::Q && qType != 0)
                Check(f.sQ >= 0 && f.sQ <= kShelfIndexMax, "shelf slope outside its limits");
            (void)StripEntry::FieldText(field, f);
        }
    }

    const int addr = AddrFromTag(text);
    Check(addr == -1 || (addr >= 0 && addr <= 2999), "tag address outside the store");

    std::array<uint8_t, kPasswordDigitCount> digits{};
    for (int offset : {0, 1, int(kPasswordDigitCount) - 1}) {
        std::array<uint8_t, kPasswordDigitCount> before = digits;
        if (DigitsToBuffer(text, offset, digits)) {
            for (uint8_t d : digits) Check(d <= 9, "password digit above 9");
        } else {
            Check(before == digits, "refused digits wrote the buffer");
        }
    }

    return 0;
}
