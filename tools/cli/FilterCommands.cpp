/*
 * Implements import-filters and export-filters, which both work on one page of a mode file. Each
 * command loads the mode file into a heap ParamModel with LoadModeModel, choosing the slot with
 * --slot, and names the page and EQ group through the shared kPageOptions table. Import reads the
 * filter text, lets FilterImport turn it into parameter writes, applies them to the model and
 * writes out the whole store. Export only prints the page's filters as text and writes no file.
 */
#include "FilterCommands.h"

#include "CliModeModel.h"
#include "CliOptions.h"
#include "CliRegistry.h"
#include "curves/FilterExport.h"
#include "curves/FilterImport.h"
#include "library/ModeFile.h"
#include "model/PageNames.h"
#include "model/ParamModel.h"

#include <QFile>

#include <memory>

namespace {

constexpr int kPages = 8;    // the console's pages 0 ... 7
constexpr int kEqGroups = 3; // echo, reverb and effect EQ of page 3

// Shared by both commands, so page, group and slot accept the same ranges and the same names in
// each.
constexpr IntOption kPageOptions[] = {
    {"--page", 0, kPages - 1, -1, PageNames::KindName},
    {"--group", 0, kEqGroups - 1, 0, PageNames::EffectsGroupName},
    {"--slot", 0, 1, 0, PageNames::SlotName},
};

int Import(const QStringList &args, CliStreams &io) {
    const std::optional<CliArgs> a =
        ParseCliArgs(args, {.files = 2, .wantsOutput = true, .ints = kPageOptions}, io.err);
    if (!a) return kExitUsage;
    const QString &modePath = a->files[0];
    const QString &filterPath = a->files[1];

    // The filter file is opened before the mode file is loaded, so an unreadable filter file fails
    // without loading anything.
    QFile filterFile(filterPath);
    if (!filterFile.open(QIODevice::ReadOnly)) {
        io.err << QStringLiteral("错误: 无法读取滤波器文件 %1: %2\n")
                      .arg(filterPath, filterFile.errorString());
        return kExitFailure;
    }
    // One byte more than the reader takes is enough for it to refuse the file.
    const QByteArray bytes = filterFile.read(FilterText::kMaxBytes + 1);

    auto model = std::make_unique<ParamModel>(); // two full tables: on the heap
    // LoadModeModel prints its own error on io.err, so only the exit code is returned here.
    if (!LoadModeModel(*model, modePath, (*a)["--slot"], io.err)) return kExitFailure;
    const FilterImport::TextImport imported =
        FilterImport::FromText(*model, (*a)["--page"], (*a)["--group"], bytes);
    // A rejected text returns before any write is applied, so the model and the output file stay
    // untouched.
    if (!imported.ok()) {
        io.err << QStringLiteral("错误: 滤波器文件 %1 无法读取, 未写入任何内容: %2\n")
                      .arg(filterPath, imported.Error);
        return kExitFailure;
    }
    for (const ParamWrite &w : imported.Result.Writes) model->StoreWrite(w.Addr, w.Field, w.Value);
    if (a->ToStdout()) {
        WriteRawOut(io, EncodeModeFile(model->ParamStore()));
    } else if (const ModeFileResult written = WriteModeFile(a->output, model->ParamStore());
               !written.ok()) {
        io.err << QStringLiteral("错误: ") << written.message << '\n';
        return kExitFailure;
    }
    // With the mode file on standard output, the summary goes to stderr.
    (a->ToStdout() ? io.err : io.out) << imported.Result.Summary();
    // A partial import still exits with kExitOk; the items left out are only counted in a warning.
    if (imported.Result.Partial())
        io.err << QStringLiteral("警告: %1 项未导入, 见上面的清单\n")
                      .arg(imported.Result.LeftOut.size());
    return kExitOk;
}

int Export(const QStringList &args, CliStreams &io) {
    const std::optional<CliArgs> a = ParseCliArgs(args, {.ints = kPageOptions}, io.err);
    if (!a) return kExitUsage;
    auto model = std::make_unique<ParamModel>();
    if (!LoadModeModel(*model, a->files[0], (*a)["--slot"], io.err)) return kExitFailure;
    io.out << FilterExport::PageText(*model, (*a)["--page"], (*a)["--group"]);
    return kExitOk;
}

} // namespace

void RegisterFilterCommands(CliRegistry &registry) {
    registry.Add({QStringLiteral("import-filters"),
                  QStringLiteral("FILE.sp --page P [--group G] [--slot S] FILTERS.txt -o OUT.sp"),
                  QStringLiteral("把滤波器文本 (Filter 1: ON PK Fc 100 Hz Gain -3.0 dB Q 1.41) "
                                 "导入页面, 写成新的配置文件并列出设置结果"),
                  Import,
                  QStringLiteral("import-filters 现场.sp --page 主输出 房间.txt -o 调好.sp")});
    registry.Add({QStringLiteral("export-filters"),
                  QStringLiteral("FILE.sp --page P [--group G] [--slot S]"),
                  QStringLiteral("以滤波器文本列出页面的频段和高低通滤波器"), Export,
                  QStringLiteral("export-filters 现场.sp --page 主输出 > 主输出.txt")});
}
