/*
 * Implements the mode-file commands and registers them: defaults builds the default parameter
 * store and writes it as a mode file, dump reads one mode file and prints it, and diff reads two
 * and prints what differs by page. Each command parses its arguments with ParseCliArgs first and
 * returns kExitUsage on a parse failure before any file is touched. Parameter tables and models go
 * on the heap through unique_ptr.
 */
#include "FileCommands.h"

#include "CliOptions.h"
#include "CliRegistry.h"
#include "ModeFileJson.h"
#include "ReadableDump.h"
#include "library/ModeFile.h"
#include "model/MenuCatalogue.h"
#include "model/PageNames.h"
#include "model/ParamDiff.h"
#include "model/ParamModel.h"

#include <memory>

namespace {

int Defaults(const QStringList &args, CliStreams &io) {
    const std::optional<CliArgs> a = ParseCliArgs(args, {.files = 0, .wantsOutput = true}, io.err);
    if (!a) return kExitUsage;
    // ParamModel holds two full tables; keep it off the stack.
    auto model = std::make_unique<ParamModel>();
    model->BuildDefaults();
    // On standard output the encoded bytes go out through WriteRawOut; only the file path can
    // report a ModeFileResult error.
    if (a->ToStdout()) {
        WriteRawOut(io, EncodeModeFile(model->ParamStore()));
        return kExitOk;
    }
    const ModeFileResult r = WriteModeFile(a->output, model->ParamStore());
    if (!r.ok()) {
        io.err << QStringLiteral("错误: ") << r.message << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

// Turns MenuCatalogue's empty name into the nullopt that ModeTableJson prints as JSON null.
std::optional<QString> CatalogueName(int addr) {
    QString name = MenuCatalogue::NameOfAddr(addr);
    if (name.isEmpty()) return std::nullopt;
    return name;
}

constexpr const char *kDumpFlags[] = {"--units", "--csv"};

int Dump(const QStringList &args, CliStreams &io) {
    const std::optional<CliArgs> a = ParseCliArgs(args, {.flags = kDumpFlags}, io.err);
    // Parsing can succeed with no file given; an empty first path is treated as a usage error, not
    // a read failure.
    if (!a || a->files[0].isEmpty()) return kExitUsage;
    auto table = std::make_unique<ParamTable>();
    const ModeFileResult r = ReadModeFile(a->files[0], *table);
    if (!r.ok()) {
        io.err << QStringLiteral("错误: ") << r.message << '\n';
        return kExitFailure;
    }
    // --csv is tested first, so it selects CSV even without --units; only the plain form prints
    // the raw table with catalogue names.
    if (a->Has("--csv"))
        io.out << ReadoutCsv(ParamReadouts::Of(*table));
    else if (a->Has("--units"))
        io.out << ReadoutJson(ParamReadouts::Of(*table));
    else
        io.out << ModeTableJson(*table, CatalogueName);
    return kExitOk;
}

constexpr TextOption kDiffTexts[] = {{"--slot"}};
constexpr IntOption kDiffSlot{"--slot", 0, 1, 0, PageNames::SlotName};

int Diff(const QStringList &args, CliStreams &io) {
    const std::optional<CliArgs> a = ParseCliArgs(args, {.files = 2, .texts = kDiffTexts}, io.err);
    if (!a || a->files[0].isEmpty() || a->files[1].isEmpty()) return kExitUsage;
    // Without --slot both bass modes are compared.
    int slot = ParamDiff::kBothSlots;
    // --slot takes 0, 1 or a slot name through kDiffSlot; anything else is a usage error listing
    // the accepted names.
    if (const QString given = a->Text("--slot"); !given.isEmpty()) {
        const std::optional<int> value = IntOptionValue(kDiffSlot, given);
        if (!value) {
            io.err << QStringLiteral("错误: 选项 --slot 须为 0 … 1 的整数 (或名称: %1)\n")
                          .arg(SlotNameList());
            return kExitUsage;
        }
        slot = *value;
    }
    std::unique_ptr<ParamTable> tables[2] = {std::make_unique<ParamTable>(),
                                             std::make_unique<ParamTable>()};
    for (int i = 0; i < 2; ++i) {
        const ModeFileResult r = ReadModeFile(a->files[i], *tables[i]);
        if (!r.ok()) {
            io.err << QStringLiteral("错误: ") << r.message << '\n';
            // An unreadable file exits with kExitTrouble, apart from kExitFailure, so a script can
            // tell "could not compare" from "files differ".
            return kExitTrouble;
        }
    }
    const auto pages = ParamDiff::Between(*tables[0], *tables[1], slot);
    io.out << ParamDiff::Text(pages);
    // The exit code reports the comparison: no differing pages gives kExitOk, any difference gives
    // kExitFailure.
    return pages.empty() ? kExitOk : kExitFailure;
}

} // namespace

void RegisterFileCommands(CliRegistry &registry) {
    registry.Add({QStringLiteral("defaults"), QStringLiteral("-o FILE.sp"),
                  QStringLiteral("把默认参数（三份参数全部）写成配置文件"), Defaults,
                  QStringLiteral("defaults -o 默认.sp")});
    registry.Add(
        {QStringLiteral("dump"), QStringLiteral("FILE.sp [--units [--csv]]"),
         QStringLiteral("以 JSON 列出配置文件中每个已用的参数（地址、份）; --units 按界面显示"
                        "的单位和名称, --csv 为电子表格格式 (UTF-8 BOM)"),
         Dump, QStringLiteral("dump 现场.sp --units --csv > 现场.csv")});
    registry.Add({QStringLiteral("diff"), QStringLiteral("A.sp B.sp [--slot S]"),
                  QStringLiteral("按页面列出两个配置文件不同的参数及两边按界面单位显示的值; "
                                 "--slot 0 唱歌 / 1 劲舞, 缺省两者; 相同时退出码 0, 不同时 1, "
                                 "文件无法读取时 3"),
                  Diff, QStringLiteral("diff 现场.sp 模式3.sp --slot 唱歌")});
}
