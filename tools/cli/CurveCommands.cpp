#include "CurveCommands.h"

#include "CliModeModel.h"
#include "CliOptions.h"
#include "CliRegistry.h"
#include "controls/SkinFont.h"
#include "controls/SkinSet.h"
#include "curves/PageCurves.h"
#include "curves/ResponseTable.h"
#include "library/ModeFile.h"
#include "model/PageNames.h"
#include "model/ParamModel.h"
#include "plot/CurvePlot.h"
#include "plot/PlotRenderer.h"
#include "plot/PlotTitle.h"

#include <QBuffer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <span>

namespace {

constexpr int kPages = 8;           // the console's pages 0 ... 7
constexpr int kEqGroups = 3;        // echo, reverb and effect EQ of page 3
constexpr int kMaxPlotSide = 16384; // larger sides are surely typos

// A page of a mode file with its curves computed for a plot of some width.
class PageSetup {
public:
    PageSetup(int page, int group) : page_(page), group_(group), curves_(model_) {}

    // Loads the file and computes the curves; false with a message when the
    // file cannot be used.
    bool Load(const QString &path, int slot, int width, QTextStream &err) {
        if (!LoadModeModel(model_, path, slot, err)) return false;
        curves_.Resize(width);
        curves_.DrawPageWave(page_, group_, true);
        return true;
    }

    const ParamModel &Model() const { return model_; }
    const PageCurves &Curves() const { return curves_; }

private:
    int page_;
    int group_;
    ParamModel model_;
    PageCurves curves_;
};

constexpr IntOption kCurveOptions[] = {
    {"--page", 0, kPages - 1, -1, PageNames::KindName},
    {"--group", 0, kEqGroups - 1, 0, PageNames::EffectsGroupName},
    {"--slot", 0, 1, 0, PageNames::SlotName},
    {"--width", CurveGrid::kMinWidth, kMaxPlotSide, CurvePlot::kDefaultWidth},
};

const WordOption kCurveWords[] = {
    {"--grid", {QStringLiteral("pixel"), QStringLiteral("log48")}},
};

constexpr IntOption kPlotOptions[] = {
    {"--page", 0, kPages - 1, -1, PageNames::KindName},
    {"--group", 0, kEqGroups - 1, 0, PageNames::EffectsGroupName},
    {"--slot", 0, 1, 0, PageNames::SlotName},
    {"--width", CurveGrid::kMinWidth, kMaxPlotSide, CurvePlot::kDefaultWidth},
    {"--height", PlotGeometry::kMinHeight, kMaxPlotSide, CurvePlot::kDefaultHeight},
};

constexpr const char *kPlotFlags[] = {"--no-title"};

int Curve(const QStringList &args, CliStreams &io) {
    const std::optional<CliArgs> a =
        ParseCliArgs(args, {.ints = kCurveOptions, .words = kCurveWords}, io.err);
    if (!a) return kExitUsage;
    auto setup = std::make_unique<PageSetup>((*a)["--page"], (*a)["--group"]);
    if (!setup->Load(a->files[0], (*a)["--slot"], (*a)["--width"], io.err)) return kExitFailure;

    if (a->Word("--grid") == QLatin1String("log48")) {
        io.out << ResponseTable::Compute(setup->Model(), (*a)["--page"], (*a)["--group"],
                                         ResponseTable::LogGrid48())
                      .Csv();
        return kExitOk;
    }
    const PageCurves &c = setup->Curves();
    std::vector<CurvePoint> points;
    for (int p = 0; p < c.PointCount(); ++p) points.push_back(c.Point(p));
    io.out << ResponseTable::CsvHeader(points) << '\n';
    const std::span<const float> total = c.TotalCurve();
    for (size_t i = 0; i < total.size(); ++i) {
        QString row = QString::number(c.FreqAtX(CurveGrid::kLeft + static_cast<double>(i)), 'f', 3);
        row += QLatin1Char(',') + ResponseTable::DbText(total[i]);
        for (int p = 0; p < c.PointCount(); ++p)
            row += QLatin1Char(',') + ResponseTable::DbText(c.CurveRows(p)[i]);
        io.out << row << '\n';
    }
    return kExitOk;
}

// The image format the output's extension names, or empty when Qt cannot
// write it. PNG is built into Qt: asking for the list would load every image
// plugin first.
QByteArray WritableFormat(const QString &path) {
    const QByteArray suffix = QFileInfo(path).suffix().toLower().toLatin1();
    if (suffix == "png") return suffix;
    if (suffix.isEmpty() || !QImageWriter::supportedImageFormats().contains(suffix)) return {};
    return suffix;
}

// zlib's fastest level for PNG: a plot of flat areas and thin lines comes
// out about an eighth larger and is written several times faster than at
// the default level. Qt scales 0 ... 100 onto zlib's levels 0 ... 9
// (value × 9 / 91), so 11 is level 1; 1 would be level 0, no compression.
// Other formats keep their defaults.
constexpr int kPngCompression = 11;

void SetFastCompression(QImageWriter &writer, const QByteArray &format) {
    if (format == "png") writer.setCompression(kPngCompression);
}

// The plot is opaque: written without its alpha channel, the file holds the
// same pixels in three bytes each, which is smaller and faster to compress.
QImage WithoutAlphaIfOpaque(const QImage &image) {
    if (!image.hasAlphaChannel()) return image;
    // Both 32-bit ARGB formats keep alpha in the top byte of each pixel.
    const QImage argb = image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32);
    const int width = argb.width();
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(line[x]) != 255) return image;
    }
    return argb.convertToFormat(QImage::Format_RGB32);
}

int Plot(const QStringList &args, CliStreams &io) {
    const std::optional<CliArgs> a = ParseCliArgs(
        args, {.wantsOutput = true, .ints = kPlotOptions, .flags = kPlotFlags}, io.err);
    if (!a) return kExitUsage;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        io.err << QStringLiteral("错误: 绘图需要图形应用环境\n");
        return kExitFailure;
    }
    // Refused before anything is drawn or written; standard output takes PNG.
    const QByteArray format = a->ToStdout() ? QByteArray("png") : WritableFormat(a->output);
    if (format.isEmpty()) {
        QStringList known;
        for (const QByteArray &f : QImageWriter::supportedImageFormats())
            known << QString::fromLatin1(f);
        io.err << QStringLiteral("错误: 无法写成这种图像: %1 (可用的扩展名: %2)\n")
                      .arg(a->output, known.join(QStringLiteral(", ")));
        return kExitUsage;
    }
    const int width = (*a)["--width"];
    const int height = (*a)["--height"];
    const int page = (*a)["--page"];
    const int group = (*a)["--group"];
    auto setup = std::make_unique<PageSetup>(page, group);
    if (!setup->Load(a->files[0], (*a)["--slot"], width, io.err)) return kExitFailure;

    InstallSkinFonts();
    PlotRenderer renderer(setup->Model(), setup->Curves(), LoadSkins());
    if (!renderer.Resize(width, height)) {
        io.err << QStringLiteral("错误: 图像太大, 无法绘制: %1 × %2\n").arg(width).arg(height);
        return kExitFailure;
    }
    renderer.DrawOtherCurves();
    renderer.DrawPlot(PlotLook::AtRest());
    QImage image = renderer.FinalLayer();
    if (!a->Has("--no-title")) {
        image = PlotTitle::WithTitle(
            image, PlotTitle::Text(QFileInfo(a->files[0]).fileName(), page, group, (*a)["--slot"]));
        if (image.isNull()) {
            io.err << QStringLiteral("错误: 图像太大, 无法绘制: %1 × %2\n").arg(width).arg(height);
            return kExitFailure;
        }
    }

    if (a->ToStdout()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        SetFastCompression(writer, format);
        if (!writer.write(WithoutAlphaIfOpaque(image))) {
            io.err << QStringLiteral("错误: 无法编码图像\n");
            return kExitFailure;
        }
        WriteRawOut(io, png);
        return kExitOk;
    }
    // Through a temporary file, so that a failed write leaves no broken image.
    QSaveFile file(a->output);
    QImageWriter writer(&file, format);
    SetFastCompression(writer, format);
    if (!file.open(QIODevice::WriteOnly) || !writer.write(WithoutAlphaIfOpaque(image)) ||
        !file.commit()) {
        const QString reason = writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                            : file.errorString();
        io.err << QStringLiteral("错误: 无法写入图像 %1: %2\n").arg(a->output, reason);
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

void RegisterCurveCommands(CliRegistry &registry) {
    registry.Add(
        {QStringLiteral("curve"),
         QStringLiteral("FILE.sp --page P [--group G] [--slot S] [--width W | --grid log48]"),
         QStringLiteral("以 CSV 列出页面的各点曲线与总曲线（dB）; --grid log48 用 20 Hz … "
                        "20 kHz 每倍频程 48 点的频率"),
         Curve, QStringLiteral("curve 现场.sp --page 音乐输入 --grid log48 > 音乐输入.csv")});
    registry.Add(
        {QStringLiteral("plot"),
         QStringLiteral(
             "FILE.sp --page P [--group G] [--slot S] [--width W --height H] [--no-title] "
             "-o FILE.png"),
         QStringLiteral("把页面的曲线图画成图像 (按扩展名: png、jpg、bmp …), 上方有标题行"), Plot,
         QStringLiteral("plot 现场.sp --page 话筒1/2 --slot 劲舞 -o 话筒.png")});
}
