/*
 * Tests the "curve" and "plot" commands. These read a mode file and either print one page's EQ
 * curves as CSV or draw them into a PNG. The fixture builds default parameters in a ParamModel,
 * writes them to defaults.sp in a temporary directory and registers the curve commands. Tests then
 * run RunCli and compare its output with PageCurves and PlotGeometry computed in-process from the
 * same model, check image sizes and pixel colours, and check the usage and failure cases.
 */
#include "CliRegistry.h"
#include "CliRun.h"
#include "CurveCommands.h"
#include "curves/PageCurves.h"
#include "library/ModeFile.h"
#include "model/ParamModel.h"
#include "plot/PlotGeometry.h"
#include "plot/PlotTitle.h"

#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// A default mode file, and the commands run on it.
class CliCurveCommandsTest : public ::testing::Test {
protected:
    CliCurveCommandsTest() {
        RegisterCurveCommands(registry);
        model->BuildDefaults();
        file = dir.filePath(QStringLiteral("defaults.sp"));
        // Every test reads this file, so a failed write here makes all of them meaningless.
        EXPECT_TRUE(WriteModeFile(file, model->ParamStore()).ok());
    }

    using Outcome = CliOutcome;
    Outcome Run(const QStringList &args) { return RunCli(registry, args); }

    CliRegistry registry;
    QTemporaryDir dir;
    std::unique_ptr<ParamModel> model = std::make_unique<ParamModel>();
    QString file;
};

} // namespace

TEST_F(CliCurveCommandsTest, CurvePrintsOneRowPerColumnOfThePlot) {
    const Outcome r = Run({"curve", file, "--page", "0"});
    ASSERT_EQ(r.code, kExitOk) << r.err.toStdString();
    const QStringList lines = r.Lines();
    // At the default width of 1006 there are 961 columns. The row count is the width minus 45,
    // plus the header row.
    ASSERT_EQ(lines.size(), 1 + 961);
    EXPECT_EQ(lines[0].toStdString(),
              "频率 (Hz),合计 (dB),1 (dB),2 (dB),3 (dB),4 (dB),5 (dB),6 (dB),7 (dB),8 (dB),"
              "9 (dB),10 (dB),11 (dB),12 (dB),13 (dB),14 (dB),15 (dB),H (dB),L (dB)");

    // Column 575 is x = 615, about 1 kHz; the console computes the same.
    const QStringList row = lines[1 + 575].split(',');
    ASSERT_EQ(row.size(), 19);
    EXPECT_NEAR(row[0].toDouble(), 1000.0, 5.0);
    PageCurves curves(*model);
    // The same width as the command's default, so column 575 here is the same column the command
    // printed.
    curves.Resize(1006);
    curves.DrawPageWave(0, 0, true);
    // The CLI prints three decimals. The same formatting of the in-process value must give exactly
    // the same text.
    EXPECT_EQ(row[1], QString::number(curves.TotalCurve()[575], 'f', 3));
    for (int p = 0; p < 17; ++p)
        EXPECT_EQ(row[2 + p],
                  QString::number(curves.CurveRows(p)[575], 'f', 3).replace("-0.000", "0.000"))
            << p;
    // Point 7 (+15 dB at 617 Hz) and point 9 (-19 dB at 1620 Hz) meet there.
    EXPECT_GT(row[2 + 7].toDouble(), 5.0);
    EXPECT_LT(row[2 + 9].toDouble(), -5.0);
    EXPECT_FALSE(r.out.contains("-0.000"));
}

TEST_F(CliCurveCommandsTest, CurveFollowsSlotGroupAndWidth) {
    const QStringList singing = Run({"curve", file, "--page", "0"}).Lines();
    const QStringList dancing = Run({"curve", file, "--page", "0", "--slot", "1"}).Lines();
    ASSERT_EQ(dancing.size(), singing.size());
    // Slot 1 is the dancing copy. Its row 100 must differ from slot 0's, which shows --slot is
    // used.
    EXPECT_NE(dancing[100], singing[100]); // the two bass modes carry different curves

    // Echo and reverb EQ come with their low and high cuts, the effect EQ alone.
    const QStringList echo = Run({"curve", file, "--page", "3"}).Lines();
    const QStringList effect = Run({"curve", file, "--page", "3", "--group", "2"}).Lines();
    EXPECT_EQ(echo[0].toStdString(),
              "频率 (Hz),合计 (dB),1 (dB),2 (dB),3 (dB),4 (dB),5 (dB),H (dB),L (dB)");
    EXPECT_EQ(effect[0].toStdString(), "频率 (Hz),合计 (dB),1 (dB),2 (dB),3 (dB),4 (dB),5 (dB)");

    const QStringList narrow = Run({"curve", file, "--page", "1", "--width", "500"}).Lines();
    // Width 500 gives 500 − 45 = 455 rows, and the first column starts at 10 Hz.
    EXPECT_EQ(narrow.size(), 1 + 455);
    EXPECT_EQ(narrow[1].section(',', 0, 0).toStdString(), "10.000");
}

TEST_F(CliCurveCommandsTest, PlotWritesAPngOfTheRequestedSize) {
    const QString png = dir.filePath("p.png");
    ASSERT_EQ(Run({"plot", file, "--page", "1", "-o", png}).code, kExitOk);
    // The default image is 1006 by 154 plus the height of the title strip, and --no-title drops
    // the strip.
    EXPECT_EQ(QImage(png).size(), QSize(1006, 154 + PlotTitle::kStripHeight));
    ASSERT_EQ(Run({"plot", file, "--page", "7", "--width", "800", "--height", "300", "--no-title",
                   "-o", png})
                  .code,
              kExitOk);
    EXPECT_EQ(QImage(png).size(), QSize(800, 300));
    // Written fast but still compressed (Qt's compression scale makes a
    // small value mean no compression at all): well under the raw pixels.
    EXPECT_LT(QFileInfo(png).size(), 800 * 300 * 3 / 4);
}

TEST_F(CliCurveCommandsTest, PlotDrawsTheCombinedCurveThatCurvePrints) {
    // Columns between the music page's markers; the two bass modes differ.
    PlotGeometry scale;
    // The same plot area as the default PNG, so DbToY maps a printed dB value to the row where the
    // plot draws it.
    scale.Resize(1006, 154);
    const QString png = dir.filePath("p.png");
    for (const char *slot : {"0", "1"}) {
        const QStringList rows = Run({"curve", file, "--page", "0", "--slot", slot}).Lines();
        ASSERT_EQ(Run({"plot", file, "--page", "0", "--slot", slot, "--no-title", "-o", png}).code,
                  kExitOk);
        const QImage image(png);
        for (int column : {200, 430, 660}) {
            const float total = rows[1 + column].section(',', 1, 1).toFloat();
            // Image x is the CSV column shifted by the grid's left margin.
            const int x = CurveGrid::kLeft + column;
            const int y = static_cast<int>(std::lround(scale.DbToY(total)));
            bool drawn = false;
            // One pixel above or below is accepted, which covers rounding of the y value and the
            // line's thickness.
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor c = image.pixelColor(x, y + dy);
                // The combined curve is recognised by a strong red, a fairly strong green and
                // little blue.
                drawn = drawn || (c.red() > 200 && c.green() > 150 && c.blue() < 90);
            }
            EXPECT_TRUE(drawn) << "slot " << slot << " column " << column << " at y " << y;
        }
    }
}

TEST_F(CliCurveCommandsTest, BadCommandLinesAreRefusedWithTheReason) {
    struct Case {
        QStringList args;
        const char *reason;
    };
    const Case cases[] = {
        {{"curve", "--page", "0"}, "缺少配置文件"},
        {{"curve", "FILE"}, "缺少选项 --page"},
        {{"curve", "FILE", "--page", "8"}, "--page 须为 0 … 7"},
        {{"curve", "FILE", "--page", "x"}, "--page 须为 0 … 7"},
        {{"curve", "FILE", "--page", "3", "--group", "3"}, "--group 须为 0 … 2"},
        {{"curve", "FILE", "--page", "0", "--slot", "2"}, "--slot 须为 0 … 1"},
        {{"curve", "FILE", "--page", "0", "--width", "45"}, "--width 须为 46"},
        {{"curve", "FILE", "--page", "0", "--height", "100"}, "未知选项: --height"},
        {{"curve", "FILE", "--page", "0", "--page", "1"}, "选项 --page 重复"},
        {{"curve", "FILE", "--page"}, "选项 --page 缺少值"},
        {{"curve", "FILE", "other", "--page", "0"}, "多余的参数: other"},
        {{"plot", "FILE", "--page", "0"}, "缺少输出文件 -o"},
        {{"plot", "FILE", "--page", "0", "--height", "18", "-o", "x.png"}, "--height 须为 19"},
    };
    for (const Case &k : cases) {
        QStringList args = k.args;
        // FILE is only a placeholder. replaceInStrings puts the real path of defaults.sp in each
        // case.
        args.replaceInStrings(QStringLiteral("FILE"), file);
        const Outcome r = Run(args);
        EXPECT_EQ(r.code, kExitUsage) << args.join(' ').toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(k.reason))) << r.err.toStdString();
        // A usage error writes only to stderr.
        EXPECT_TRUE(r.out.isEmpty());
    }
}

TEST_F(CliCurveCommandsTest, UnusableFilesFailWithoutOutput) {
    const QString shortFile = dir.filePath("short.sp");
    {
        QFile f(shortFile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 100 zero bytes are too short for a mode file, so both commands must fail to read it.
        f.write(QByteArray(100, '\0'));
    }
    // The directory "none" does not exist, so the PNG cannot be written there.
    const QString png = dir.filePath("none") + "/p.png";
    const Outcome cases[] = {
        Run({"curve", dir.filePath("missing.sp"), "--page", "0"}),
        Run({"curve", shortFile, "--page", "0"}),
        Run({"plot", shortFile, "--page", "0", "-o", dir.filePath("q.png")}),
        Run({"plot", file, "--page", "0", "-o", png}),
    };
    for (const Outcome &r : cases) {
        EXPECT_EQ(r.code, kExitFailure);
        EXPECT_FALSE(r.err.isEmpty());
        EXPECT_TRUE(r.out.isEmpty());
    }
    // A failed plot must leave no PNG behind, neither from an unreadable input nor from an
    // unwritable target.
    EXPECT_FALSE(QFile::exists(dir.filePath("q.png")));
    EXPECT_FALSE(QFile::exists(png));
}
