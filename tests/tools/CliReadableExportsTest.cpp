/*
 * Tests the command-line exports against the console's own display code. Each test builds a
 * registry with the file and curve commands, writes the default model to a mode file in a
 * temporary folder, and runs commands in process through RunCli, checking the exit code, the
 * printed text and any written image. The dump tests compare the JSON and CSV forms of "dump
 * --units" with what SliderValueMap, ComboItems and ParamReadouts give for the same stored values.
 * The curve and plot tests check the log grid, the CSV column headers, image sizes and refused
 * extensions. The fixture's model lives for the whole test, so a test may change it and write a
 * second file beside the first.
 */
#include "CliRegistry.h"
#include "CliRun.h"
#include "CurveCommands.h"
#include "FileCommands.h"
#include "controls/SliderValueMap.h"
#include "curves/ResponseTable.h"
#include "library/ModeFile.h"
#include "model/ComboItems.h"
#include "model/ParamDisplay.h"
#include "model/ParamModel.h"
#include "model/ParamReadout.h"
#include "model/ValueTables.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace {

class CliReadableExportsTest : public ::testing::Test {
protected:
    // Commands must be registered before Run can find them, and the defaults must be built before
    // the store is written. The file lives in dir, so it is gone once the fixture is destroyed.
    CliReadableExportsTest() {
        RegisterFileCommands(registry);
        RegisterCurveCommands(registry);
        model->BuildDefaults();
        file = dir.filePath(QStringLiteral("defaults.sp"));
        EXPECT_TRUE(WriteModeFile(file, model->ParamStore()).ok());
    }

    CliOutcome Run(const QStringList &args) { return RunCli(registry, args); }

    // The parsed "dump --units" objects by (address, slot).
    std::map<std::pair<int, int>, QJsonObject> DumpUnits() {
        // Dumps the defaults file written by the constructor; every key looked up below must come
        // from this one run.
        const CliOutcome r = Run({"dump", file, "--units"});
        EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
        EXPECT_TRUE(r.err.isEmpty());
        // On a parse failure doc holds no array, so the map comes back empty and the first at()
        // below throws.
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(r.out.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
        std::map<std::pair<int, int>, QJsonObject> out;
        for (const QJsonValue &v : doc.array()) {
            const QJsonObject o = v.toObject();
            // A repeated (addr, slot) pair keeps only the last object printed.
            out[{o["addr"].toInt(), o["slot"].toInt()}] = o;
        }
        return out;
    }

    CliRegistry registry;
    QTemporaryDir dir;
    std::unique_ptr<ParamModel> model = std::make_unique<ParamModel>();
    QString file;
};

// The JSON value as text: numbers in the shortest form the control shows
// ("8.0" reads back as 8, so compare as numbers there).
bool SameAsShown(const QJsonValue &v, const QString &shown) {
    // Strings must match exactly, e.g. "OFF" for a slider at its off end.
    if (v.isString()) return v.toString() == shown;
    bool ok = false;
    // A shown "8.0" parses to 8 and matches the JSON number 8 within 1e-9; shown text that does
    // not parse matches nothing unless the JSON value is that same string.
    const double d = shown.toDouble(&ok);
    return v.isDouble() && ok && std::abs(v.toDouble() - d) < 1e-9;
}

} // namespace

// A sample of every slider value type, the combo boxes, switches and a band,
// against what the console's controls show for the same stored value.
TEST_F(CliReadableExportsTest, DumpUnitsShowsValuesAsTheControlsDo) {
    QLocale::setDefault(QLocale::c());
    const auto dumped = DumpUnits();
    // The addresses are picked so that their value types cover the set checked after the loop.
    const int sliders[] = {15,  16,  17,  18,  19,  20,  276,  768,  769,  770,
                           771, 773, 774, 788, 790, 791, 1042, 1046, 1557, 2560};
    std::set<int> valueTypes;
    for (int addr : sliders) {
        const ParamDisplay::Display d = ParamDisplay::Of(addr);
        ASSERT_EQ(d.control, ParamDisplay::Control::Slider) << addr;
        valueTypes.insert(d.valueType);
        const QJsonObject o = dumped.at({addr, 0});
        int v = model->ParamStore()[0][addr].Value;
        // With the mute in the value, a stored 250 or more reads as muted and the rest is the
        // level: 262 gives muted and 12.
        if (d.muteInValue) {
            EXPECT_EQ(o["muted"].toBool(true), v >= 250) << addr;
            if (v >= 250) v -= 250;
        }
        // As a slider does, the position is clamped to 0 … maxValue and rounded to a whole step
        // before it is turned into text.
        const double p =
            std::clamp(SliderValueMap::PositionOf(d.valueType, v), 0.0, double(d.maxValue));
        QString shown = SliderValueMap::Text(d.valueType, static_cast<int>(std::nearbyint(p)));
        // A percent sign moves to the unit field and the value keeps only the number. The unit
        // check further down then holds only where d.unit is itself "%".
        if (shown.endsWith('%')) {
            shown.chop(1);
            EXPECT_EQ(o["unit"].toString(), QStringLiteral("%")) << addr;
        }
        EXPECT_TRUE(SameAsShown(o["value"], shown))
            << addr << ": " << shown.toStdString() << " vs "
            << QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
        EXPECT_EQ(o["unit"].toString(), d.unit) << addr;
    }
    // Every value type listed must be reached by the sample; 15 is not among them.
    EXPECT_EQ(valueTypes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16}));

    // Spot values with their units.
    EXPECT_EQ(dumped.at({15, 0})["value"].toString(), QStringLiteral("OFF"));
    EXPECT_EQ(dumped.at({15, 0})["unit"].toString(), QStringLiteral("Hz"));
    EXPECT_EQ(dumped.at({771, 0})["value"].toDouble(), 8000);
    EXPECT_EQ(dumped.at({19, 0})["unit"].toString(), QStringLiteral("ms"));
    EXPECT_EQ(dumped.at({17, 0})["unit"].toString(), QStringLiteral("dB"));

    // Combo boxes by their item texts, switches as booleans.
    EXPECT_EQ(dumped.at({1030, 0})["value"].toString(), ComboItems::At(7, 2));
    EXPECT_EQ(dumped.at({1030, 0})["value"].toString(), QStringLiteral("ButterWorth 12dB"));
    EXPECT_EQ(dumped.at({810, 0})["value"].toString(), QStringLiteral("用户定义"));
    // Switches come out as JSON booleans, not as text.
    EXPECT_EQ(dumped.at({1797, 0})["value"], QJsonValue(false));
    EXPECT_EQ(dumped.at({1813, 0})["value"], QJsonValue(true));
    EXPECT_EQ(dumped.at({2582, 0})["name"].toString(), QStringLiteral("旁通 音乐输入"));

    // A band as its strip shows it; page, channel, name and slot.
    const QJsonObject band = dumped.at({0, 0});
    EXPECT_EQ(band["freq"].toDouble(), 25.3); // the first table entry not below 25 Hz
    EXPECT_EQ(band["freqUnit"].toString(), QStringLiteral("Hz"));
    EXPECT_EQ(band["gain"].toDouble(), 8.0);
    EXPECT_EQ(band["gainUnit"].toString(), QStringLiteral("dB"));
    EXPECT_EQ(band["q"].toDouble(), 1.0);
    EXPECT_EQ(band["s"].toDouble(), 0.71);
    EXPECT_EQ(band["shape"].toString(), QStringLiteral("峰值"));
    EXPECT_EQ(band["on"], QJsonValue(true));
    EXPECT_EQ(band["page"].toInt(), 0);
    EXPECT_EQ(band["channel"].toString(), QStringLiteral("音乐输入"));
    EXPECT_EQ(band["name"].toString(), QStringLiteral("EQ1"));
    EXPECT_EQ(band["slotName"].toString(), QStringLiteral("唱歌"));
    // Slot 1 of the same band carries its own slot name.
    EXPECT_EQ(dumped.at({0, 1})["slotName"].toString(), QStringLiteral("劲舞"));
    // An address outside the pages has a null page here and an empty page column in the CSV.
    EXPECT_EQ(dumped.at({2560, 0})["page"], QJsonValue(QJsonValue::Null));
    QLocale::setDefault(QLocale::system());
}

// Within each menu kind, every in-use address of slot 0 from MenuStart to MenuEnd inclusive needs
// a non-empty name not used before in that kind. The set is rebuilt per kind, so the same name may
// appear on two pages.
TEST_F(CliReadableExportsTest, NamesAreUniqueWithinEveryPage) {
    for (int kind = 0; kind < kMenuKinds; ++kind) {
        std::set<QString> names;
        for (int a = model->MenuStart[kind]; a <= model->MenuEnd[kind]; ++a) {
            if (model->ParamStore()[0][a].InUse == 0) continue;
            const QString name = ParamReadouts::Of(model->ParamStore(), 0, a).name;
            EXPECT_FALSE(name.isEmpty()) << a;
            EXPECT_TRUE(names.insert(name).second) << a << " " << name.toStdString();
        }
    }
}

// The CSV begins with a U+FEFF byte-order mark and ends its lines with CRLF. Booleans are written
// as 是 with an empty unit, and a band gives one row per field.
TEST_F(CliReadableExportsTest, CsvFormHasABomAHeaderAndOneRowPerValue) {
    const CliOutcome r = Run({"dump", file, "--units", "--csv"});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    ASSERT_TRUE(r.out.startsWith(QChar(0xFEFF)));
    // mid(1) drops the mark; SkipEmptyParts drops the empty piece after the last CRLF.
    const QStringList lines = r.out.mid(1).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    EXPECT_EQ(lines[0], QStringLiteral("地址,页面,通道,参数,份,项,值,单位"));
    EXPECT_TRUE(lines.contains(QStringLiteral("0,0,音乐输入,EQ1,唱歌,增益,8.0,dB")));
    EXPECT_TRUE(lines.contains(QStringLiteral("0,0,音乐输入,EQ1,唱歌,开启,是,")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("1030,4,主输出,高通滤波器类型,唱歌,值,ButterWorth 12dB,")));
    EXPECT_TRUE(lines.contains(QStringLiteral("2560,,系统,公共音量1,唱歌,值,20,")));
}

// Each point is 2^(1/48) above the one before. The first lies in [20, 20·2^(1/48)) and the last in
// (20000/2^(1/48), 20000], for 478 points in all.
TEST_F(CliReadableExportsTest, LogGridHas48PointsPerOctaveFrom20HzTo20kHz) {
    const std::vector<double> f = ResponseTable::LogGrid48();
    ASSERT_EQ(f.size(), 478u);
    EXPECT_GE(f.front(), 20.0);
    EXPECT_LT(f.front(), 20.0 * std::exp2(1.0 / 48));
    EXPECT_LE(f.back(), 20000.0);
    EXPECT_GT(f.back(), 20000.0 / std::exp2(1.0 / 48));
    for (size_t i = 1; i < f.size(); ++i) EXPECT_NEAR(f[i] / f[i - 1], std::exp2(1.0 / 48), 1e-12);
    // 1 kHz and its octaves are grid points.
    for (double octave : {125.0, 250.0, 500.0, 1000.0, 2000.0, 4000.0, 8000.0, 16000.0})
        EXPECT_EQ(std::count_if(f.begin(), f.end(),
                                [&](double x) { return std::abs(x - octave) < 1e-9; }),
                  1)
            << octave;
}

TEST_F(CliReadableExportsTest, CurveOnTheLogGridNamesColumnsByMarker) {
    // Page 0 in the dancing slot is flat: bands at 0 dB, filters off.
    const CliOutcome flat = Run({"curve", file, "--page", "0", "--slot", "1", "--grid", "log48"});
    ASSERT_EQ(flat.code, kExitOk) << flat.err.toStdString();
    const QStringList lines = flat.Lines();
    // One header line, then one row per grid point.
    ASSERT_EQ(lines.size(), 1 + 478);
    EXPECT_EQ(lines[0],
              QStringLiteral("频率 (Hz),合计 (dB),1 (dB),2 (dB),3 (dB),4 (dB),5 (dB),6 (dB),"
                             "7 (dB),8 (dB),9 (dB),10 (dB),11 (dB),12 (dB),13 (dB),14 (dB),"
                             "15 (dB),H (dB),L (dB)"));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("20.")));
    // The second column is the total curve, so a flat page gives "0.000" on every row.
    for (const QString &line : lines.mid(1))
        EXPECT_EQ(line.split(',')[1], QStringLiteral("0.000")) << line.toStdString();

    // One band of +6 dB at 1 kHz peaks at the 1 kHz row.
    model->SetBassMode(1);
    model->StoreWrite(4, ParamField::Freq, ValueTables::FreqIndexOf(1000));
    model->StoreWrite(4, ParamField::Gain, 310);
    const QString peaked = dir.filePath(QStringLiteral("peak.sp"));
    ASSERT_TRUE(WriteModeFile(peaked, model->ParamStore()).ok());
    const CliOutcome r = Run({"curve", peaked, "--page", "0", "--slot", "1", "--grid", "log48"});
    ASSERT_EQ(r.code, kExitOk);
    // If no row contains "1000.000,", value(0) gives an empty string, the split has one part and
    // the size check fails.
    const QStringList row = r.Lines().filter(QStringLiteral("1000.000,")).value(0).split(',');
    // 19 columns: the frequency, the total, 15 bands, then H and L.
    ASSERT_EQ(row.size(), 19);
    EXPECT_NEAR(row[1].toDouble(), 6.0, 0.05);
    // Band index 4 is the column labelled "5 (dB)" at position 2 + 4. The total equals it because
    // only that band is raised.
    EXPECT_EQ(row[1], row[2 + 4]);

    // The pixel grid names its columns the same way; the effects page's
    // echo group has five bands and both filters.
    const CliOutcome pixel = Run({"curve", file, "--page", "3"});
    EXPECT_EQ(
        pixel.Lines().value(0),
        QStringLiteral("频率 (Hz),合计 (dB),1 (dB),2 (dB),3 (dB),4 (dB),5 (dB),H (dB),L (dB)"));
    // "log12" is not among --grid's choices, so parsing fails with the usage exit code.
    EXPECT_EQ(Run({"curve", file, "--page", "0", "--grid", "log12"}).code, kExitUsage);
}

// The title adds 24 rows at width 400 (224 against 200), --no-title keeps the requested size, and
// BMP is written like PNG. An unknown extension, no extension and a non-image one are each refused
// with the usage code and leave no file behind.
TEST_F(CliReadableExportsTest, PlotHasATitleUnlessAskedNotToAndRefusesUnknownFormats) {
    const QString titled = dir.filePath(QStringLiteral("titled.png"));
    const CliOutcome a =
        Run({"plot", file, "--page", "0", "--width", "400", "--height", "200", "-o", titled});
    ASSERT_EQ(a.code, kExitOk) << a.err.toStdString();
    EXPECT_TRUE(a.err.isEmpty());
    EXPECT_EQ(QImage(titled).size(), QSize(400, 224));

    const QString bare = dir.filePath(QStringLiteral("bare.bmp"));
    const CliOutcome b = Run({"plot", file, "--page", "0", "--width", "400", "--height", "200",
                              "--no-title", "-o", bare});
    ASSERT_EQ(b.code, kExitOk) << b.err.toStdString();
    EXPECT_EQ(QImage(bare).size(), QSize(400, 200));

    for (const char *name : {"plot.xyz", "plot", "plot.txt"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        const CliOutcome r = Run({"plot", file, "--page", "0", "-o", path});
        EXPECT_EQ(r.code, kExitUsage) << name;
        EXPECT_TRUE(r.err.contains(QStringLiteral("无法写成这种图像"))) << r.err.toStdString();
        EXPECT_FALSE(QFile::exists(path)) << name;
    }
}
