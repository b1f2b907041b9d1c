// A mode file through everything that reads one: the reader, the dumps, the
// curves of every page, effects EQ group and bass-mode slot, and the plot.
// A file that is accepted gives finite curves and encodes back to exactly
// the same bytes; a refused one names its reason and leaves the table as
// it was.
//
// Input: byte 0 picks the plot's page (bits 0-2) and whether the image is
// cut to a wrong size (bit 7). The rest patches the default image: records
// of a 3-byte offset (taken modulo the file size), a length byte and that
// many bytes. Patching the defaults keeps most inputs close to a valid file,
// so the fuzzer spends its time past the size and record checks.

#include "ModeFileJson.h"
#include "ReadableDump.h"
#include "controls/SkinFont.h"
#include "controls/SkinSet.h"
#include "curves/PageCurves.h"
#include "library/ModeFile.h"
#include "model/ParamModel.h"
#include "model/ParamReadout.h"
#include "plot/CurvePlot.h"
#include "plot/PlotRenderer.h"

#include <QGuiApplication>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

void Check(bool ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "mode file: %s\n", what);
        abort();
    }
}

constexpr int kPages = 8; // the console's pages 0 ... 7
constexpr int kEffectsPage = 3;
constexpr int kEqGroups = 3; // echo, reverb and effect EQ of the effects page

struct Fixture {
    ParamModel defaults;
    QByteArray defaultImage;
    Fixture() {
        defaults.BuildDefaults();
        defaultImage = EncodeModeFile(defaults.ParamStore());
    }
};

Fixture &Shared() {
    static Fixture *f = new Fixture; // lives as long as the fuzzer
    return *f;
}

QByteArray ImageOf(const uint8_t *data, size_t size) {
    QByteArray image = Shared().defaultImage;
    size_t at = 1;
    while (at + 4 <= size) {
        const qint64 offset =
            ((qint64{data[at]} << 16) | (qint64{data[at + 1]} << 8) | data[at + 2]) % kModeFileSize;
        const size_t n = std::min<size_t>(data[at + 3], size - at - 4);
        at += 4;
        for (size_t k = 0; k < n && offset + qint64(k) < kModeFileSize; ++k)
            image[offset + qint64(k)] = static_cast<char>(data[at + k]);
        at += n;
    }
    if (size > 0 && (data[0] & 0x80)) image.truncate(image.size() - 1 - (data[0] & 0x3F));
    return image;
}

void CheckCurvesFinite(const PageCurves &curves) {
    for (float v : curves.TotalCurve()) Check(std::isfinite(v), "total curve not finite");
    for (int p = 0; p < curves.PointCount(); ++p)
        for (float v : curves.CurveRows(p)) Check(std::isfinite(v), "point curve not finite");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication *app = new QGuiApplication(*argc, *argv);
    InstallSkinFonts(); // as the console and the command-line plot do
    // A run of every page first, so that everything the drawing keeps for
    // the life of the program (fonts and their fallbacks, found on first
    // use of a page's texts) exists before fuzzing and before the exit
    // handler below; handlers run in reverse order, so the application ends
    // (closing its font database) while all of that still stands, and
    // before the leak check.
    LLVMFuzzerTestOneInput(nullptr, 0);
    for (uint8_t page = 0; page < 8; ++page) LLVMFuzzerTestOneInput(&page, 1);
    atexit([] { delete app; });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray image = ImageOf(data, size);

    auto table = std::make_unique<ParamTable>(Shared().defaults.ParamStore());
    const ModeFileResult r = DecodeModeFile(image, QStringLiteral("fuzz.sp"), *table);
    if (!r.ok()) {
        Check(!r.message.isEmpty(), "refusal without a message");
        Check(*table == Shared().defaults.ParamStore(), "refused file changed the table");
        return 0;
    }

    Check(EncodeModeFile(*table) == image, "accepted file does not encode back to itself");
    (void)ModeTableJson(*table, [](int) { return std::optional<QString>(); });
    (void)ReadoutJson(ParamReadouts::Of(*table));

    auto model = std::make_unique<ParamModel>();
    model->BuildDefaults();
    model->LoadTable(ParamTableId::Store, *table);
    model->BassStateFromStore();
    PageCurves curves(*model);
    curves.Resize(CurvePlot::kDefaultWidth);
    for (uint8_t slot : {0, 1}) {
        model->SetBassMode(slot);
        for (int page = 0; page < kPages; ++page) {
            for (int group = 0; group < (page == kEffectsPage ? kEqGroups : 1); ++group) {
                curves.DrawPageWave(page, group, true);
                CheckCurvesFinite(curves);
            }
        }
    }

    // One plot per input: drawing is the slow part.
    const int page = size > 0 ? data[0] & 0x07 : 0;
    model->SetBassMode(0);
    curves.DrawPageWave(page, 0, true);
    PlotRenderer renderer(*model, curves, LoadSkins());
    Check(renderer.Resize(CurvePlot::kDefaultWidth, CurvePlot::kDefaultHeight),
          "plot size refused");
    renderer.DrawOtherCurves();
    renderer.DrawPlot(PlotLook::AtRest());
    Check(!renderer.FinalLayer().isNull(), "no plot drawn");
    return 0;
}
