#include "CurveCommands.h"

#include "CliRegistry.h"
#include "controls/SkinFont.h"
#include "controls/SkinSet.h"
#include "curves/CurvePlot.h"
#include "curves/PageCurves.h"
#include "curves/PageOnlyHost.h"
#include "curves/PlotRenderer.h"
#include "library/ModeFile.h"
#include "model/ParamModel.h"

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

struct IntOption {
    const char *name;
    int low;
    int high;
    int fallback; // used when the option is not given; low - 1 makes it required
};

// The parsed command line of one curve command.
struct CurveArgs {
    QString file;
    QString output;
    std::map<QString, int> values;
    int operator[](const char *name) const { return values.at(QString::fromLatin1(name)); }
};

// Reads FILE and the options; says what is wrong and returns nullopt on a
// bad command line.
std::optional<CurveArgs> ParseArgs(const QStringList &args, std::span<const IntOption> options,
                                   bool wantsOutput, QTextStream &err) {
    CurveArgs out;
    std::map<QString, QString> given;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (!a.startsWith(QLatin1Char('-'))) {
            if (!out.file.isEmpty()) {
                err << QStringLiteral("多余的参数: %1\n").arg(a);
                return std::nullopt;
            }
            out.file = a;
            continue;
        }
        const bool known = (wantsOutput && a == QLatin1String("-o")) ||
                           std::any_of(options.begin(), options.end(), [&](const IntOption &o) {
                               return a == QLatin1String(o.name);
                           });
        if (!known) {
            err << QStringLiteral("未知选项: %1\n").arg(a);
            return std::nullopt;
        }
        if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
            err << QStringLiteral("选项 %1 缺少值\n").arg(a);
            return std::nullopt;
        }
        if (given.count(a)) {
            err << QStringLiteral("选项 %1 重复\n").arg(a);
            return std::nullopt;
        }
        given[a] = args[++i];
    }
    if (out.file.isEmpty()) {
        err << QStringLiteral("缺少配置文件\n");
        return std::nullopt;
    }
    if (wantsOutput) {
        if (!given.count(QStringLiteral("-o"))) {
            err << QStringLiteral("缺少输出文件 -o\n");
            return std::nullopt;
        }
        out.output = given[QStringLiteral("-o")];
    }
    for (const IntOption &o : options) {
        const QString name = QString::fromLatin1(o.name);
        int value = o.fallback;
        if (auto it = given.find(name); it != given.end()) {
            bool ok = false;
            value = it->second.toInt(&ok);
            if (!ok) value = o.low - 1;
        } else if (o.fallback < o.low) {
            err << QStringLiteral("缺少选项 %1\n").arg(name);
            return std::nullopt;
        }
        if (value < o.low || value > o.high) {
            err << QStringLiteral("选项 %1 须为 %2 … %3 的整数\n").arg(name).arg(o.low).arg(o.high);
            return std::nullopt;
        }
        out.values[name] = value;
    }
    return out;
}

// A page of a mode file with its curves computed for a plot of some width.
class PageSetup {
public:
    PageSetup(int page, int group) : host_(page, group), curves_(model_, host_) {}

    // Loads the file and computes the curves; false with a message when the
    // file cannot be used.
    bool Load(const QString &path, int slot, int width, QTextStream &err) {
        model_.BuildDefaults();
        const ModeFileResult r = ReadModeFile(path, model_.ParamStore());
        if (!r.ok()) {
            err << r.message << '\n';
            return false;
        }
        // As after a read from the speaker: the auto control follows its
        // parameter; the slot shown is the one asked for.
        model_.BassStateFromStore();
        model_.BassMode = static_cast<uint8_t>(slot);
        curves_.Resize(width);
        curves_.DrawPageWave(true);
        return true;
    }

    const ParamModel &Model() const { return model_; }
    const CurveHost &Host() const { return host_; }
    const PageCurves &Curves() const { return curves_; }

private:
    ParamModel model_;
    PageOnlyHost host_;
    PageCurves curves_;
};

QString Db(float v) {
    QString text = QString::number(v, 'f', 3);
    return text == QLatin1String("-0.000") ? QStringLiteral("0.000") : text;
}

constexpr IntOption kCurveOptions[] = {
    {"--page", 0, kPages - 1, -1},
    {"--group", 0, kEqGroups - 1, 0},
    {"--slot", 0, 1, 0},
    {"--width", CurveGrid::MinWidth, kMaxPlotSide, CurvePlot::DefaultWidth},
};

constexpr IntOption kPlotOptions[] = {
    {"--page", 0, kPages - 1, -1},
    {"--group", 0, kEqGroups - 1, 0},
    {"--slot", 0, 1, 0},
    {"--width", CurveGrid::MinWidth, kMaxPlotSide, CurvePlot::DefaultWidth},
    {"--height", PlotGeometry::MinHeight, kMaxPlotSide, CurvePlot::DefaultHeight},
};

int Curve(const QStringList &args, CliStreams &io) {
    const std::optional<CurveArgs> a = ParseArgs(args, kCurveOptions, false, io.err);
    if (!a) return kExitUsage;
    auto setup = std::make_unique<PageSetup>((*a)["--page"], (*a)["--group"]);
    if (!setup->Load(a->file, (*a)["--slot"], (*a)["--width"], io.err)) return kExitFailure;

    const PageCurves &c = setup->Curves();
    QString header = QStringLiteral("hz,total");
    for (int p = 0; p < c.PointCount(); ++p) header += QStringLiteral(",p%1").arg(p);
    io.out << header << '\n';
    const std::span<const float> total = c.TotalCurve();
    for (size_t i = 0; i < total.size(); ++i) {
        QString row = QString::number(c.FreqAtX(CurveGrid::Left + static_cast<double>(i)), 'f', 3);
        row += QLatin1Char(',') + Db(total[i]);
        for (int p = 0; p < c.PointCount(); ++p) row += QLatin1Char(',') + Db(c.CurveRows(p)[i]);
        io.out << row << '\n';
    }
    return kExitOk;
}

int Plot(const QStringList &args, CliStreams &io) {
    const std::optional<CurveArgs> a = ParseArgs(args, kPlotOptions, true, io.err);
    if (!a) return kExitUsage;
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        io.err << QStringLiteral("绘图需要图形应用环境\n");
        return kExitFailure;
    }
    const int width = (*a)["--width"];
    const int height = (*a)["--height"];
    auto setup = std::make_unique<PageSetup>((*a)["--page"], (*a)["--group"]);
    if (!setup->Load(a->file, (*a)["--slot"], width, io.err)) return kExitFailure;

    InstallSkinFonts();
    PlotRenderer renderer(setup->Model(), setup->Curves(), setup->Host(), LoadSkins());
    if (!renderer.Resize(width, height)) {
        io.err << QStringLiteral("图像太大, 无法绘制: %1 × %2\n").arg(width).arg(height);
        return kExitFailure;
    }
    renderer.DrawOtherCurves();
    renderer.DrawPlot(PlotLook::AtRest());

    // Through a temporary file, so that a failed write leaves no broken image.
    QSaveFile file(a->output);
    QImageWriter writer(&file, "png");
    if (!file.open(QIODevice::WriteOnly) || !writer.write(renderer.FinalLayer()) ||
        !file.commit()) {
        const QString reason = writer.error() != QImageWriter::UnknownError ? writer.errorString()
                                                                            : file.errorString();
        io.err << QStringLiteral("无法写入图像 %1: %2\n").arg(a->output, reason);
        return kExitFailure;
    }
    return kExitOk;
}

} // namespace

void RegisterCurveCommands(CliRegistry &registry) {
    registry.Add({QStringLiteral("curve"),
                  QStringLiteral("FILE.sp --page P [--group G] [--slot S] [--width W]"),
                  QStringLiteral("以 CSV 列出页面的各点曲线与总曲线（dB）"), Curve});
    registry.Add({QStringLiteral("plot"),
                  QStringLiteral(
                      "FILE.sp --page P [--group G] [--slot S] [--width W --height H] -o FILE.png"),
                  QStringLiteral("把页面的曲线图画成 PNG 图像"), Plot});
}
