#include "FileCommands.h"

#include "CliOptions.h"
#include "CliRegistry.h"
#include "ModeFileJson.h"
#include "ReadableDump.h"
#include "library/ModeFile.h"
#include "model/MenuCatalogue.h"
#include "model/ParamModel.h"

#include <memory>

namespace {

int Defaults(const QStringList &args, CliStreams &io) {
    if (args.size() != 2 || args[0] != QLatin1String("-o") || args[1].isEmpty()) return kExitUsage;
    // ParamModel holds two full tables; keep it off the stack.
    auto model = std::make_unique<ParamModel>();
    model->BuildDefaults();
    const ModeFileResult r = WriteModeFile(args[1], model->ParamStore());
    if (!r.ok()) {
        io.err << r.message << '\n';
        return kExitFailure;
    }
    return kExitOk;
}

std::optional<QString> CatalogueName(int addr) {
    QString name = MenuCatalogue::NameOfAddr(addr);
    if (name.isEmpty()) return std::nullopt;
    return name;
}

constexpr const char *kDumpFlags[] = {"--units", "--csv"};

int Dump(const QStringList &args, CliStreams &io) {
    const std::optional<CliArgs> a = ParseCliArgs(args, {.flags = kDumpFlags}, io.err);
    if (!a || a->files[0].isEmpty()) return kExitUsage;
    auto table = std::make_unique<ParamTable>();
    const ModeFileResult r = ReadModeFile(a->files[0], *table);
    if (!r.ok()) {
        io.err << r.message << '\n';
        return kExitFailure;
    }
    if (a->Has("--csv"))
        io.out << ReadoutCsv(ParamReadouts::Of(*table));
    else if (a->Has("--units"))
        io.out << ReadoutJson(ParamReadouts::Of(*table));
    else
        io.out << ModeTableJson(*table, CatalogueName);
    return kExitOk;
}

} // namespace

void RegisterFileCommands(CliRegistry &registry) {
    registry.Add({QStringLiteral("defaults"), QStringLiteral("-o FILE.sp"),
                  QStringLiteral("把默认参数（三份参数全部）写成配置文件"), Defaults});
    registry.Add(
        {QStringLiteral("dump"), QStringLiteral("FILE.sp [--units [--csv]]"),
         QStringLiteral("以 JSON 列出配置文件中每个已用的参数（地址、份）; --units 按界面显示"
                        "的单位和名称, --csv 为电子表格格式 (UTF-8 BOM)"),
         Dump});
}
